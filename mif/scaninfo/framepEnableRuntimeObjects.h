#pragma once

// Registers the MIF subsystem's persistent classes, and the engine's FrameMaker command object,
// with the object factory by class id, so that stored objects of their ids can be created.
// Registering again changes nothing. Called once at start-up, after the model's registration.
void framepEnableRuntimeObjects();
