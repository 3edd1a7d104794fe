// The engine's start-up step: installs what the engine provides to the libraries below it (the
// platform part of the FrameMaker command object, and what the MIF passes ask of the engine).
// Programs, tools and tests call it before they build the engine's application object.
#pragma once

void framepEnableEngine();
