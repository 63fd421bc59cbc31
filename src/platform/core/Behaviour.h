#pragma once
// The engine as a behaviour sees it. Subsystems include this header (and the headers of the
// engine modules they use: physics, rendering, ui, ...), never World.h: the world's frame
// lists, pools and hooks are not theirs to touch.
//
//   objects      GameObject, Component, Transform, Behaviour (lifecycle hooks, timed sequences,
//                scheduled calls, named messages), Ref<T>, GetComponent<T> and the like
//   facades      Time, Input, Random, PlayerPrefs, SceneManager, Application, Screen,
//                FindObjectOfType<T>, Instantiate, Destroy, DontDestroyOnLoad
//   log          Debug::Log / LogWarning / LogError; Component::LogPrefix() names a behaviour
//   reflection   Registry, the Describe chain, Registry::Module for reset hooks, dump sections
//                and declared preference keys
//   math         Vector2/3/4, Quaternion, Color, Mathf (Mathf::WrappingAdd for counters)
#include "platform/core/Component.h"
#include "platform/core/Facades.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Math.h"
