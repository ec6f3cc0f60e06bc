#pragma once
#include "AppOptions.h"

namespace daymerge_app {

/// Runs what the options ask for; answers the process exit status.
int Run(const AppOptions& options, const char* argv0);

}  // namespace daymerge_app
