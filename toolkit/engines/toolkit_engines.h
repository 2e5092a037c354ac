#pragma once
// The engines' part of the toolkit's start-up and shut-down. The application
// calls this once, before CToolkitGlobals::Startup.

void InstallToolkitEngines();
