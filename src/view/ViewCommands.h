#pragma once
// `storygame view` (a window onto the running game, with its inspector) and `storygame shot`
// (pictures of the game view without a display). Both take the options of `play`.
namespace CLI {
class App;
}

namespace sg {

void AddViewCommands(CLI::App& root, int& exitCode);

}  // namespace sg
