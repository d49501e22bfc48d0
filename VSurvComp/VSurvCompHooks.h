#pragma once
// The calculation framework plugs itself into the libraries built before it (typed point entry
// looks point names up in the point table). The main program calls this once at start-up.
void VSurvCompInstallHooks();
