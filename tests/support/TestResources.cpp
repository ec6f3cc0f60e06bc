// Linked into every test binary: before any test runs, the packaged resources of the build tree
// become the default of `engine::Resources::LocateDefaultRoot`, so a test binary started by hand
// from any folder finds them. A DAYMERGE_RESOURCES already set is kept.

#include <cstdlib>

namespace {

[[maybe_unused]] const bool resourcesKnown = [] {
    setenv("DAYMERGE_RESOURCES", DAYMERGE_TEST_RESOURCES, /*overwrite=*/0);
    return true;
}();

}  // namespace
