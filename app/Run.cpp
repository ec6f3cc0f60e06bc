#include "Run.h"

#include <cstdio>

namespace daymerge_app {

int Run(const AppOptions& options, const char* argv0) {
    (void)options;
    (void)argv0;
    std::fprintf(stderr, "daymerge: nothing to run yet\n");
    return 1;
}

}  // namespace daymerge_app
