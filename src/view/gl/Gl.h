#pragma once
// OpenGL 3.3 core through the GL vendor library, which exports every core function; the window's
// and the headless context both dispatch through it.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
