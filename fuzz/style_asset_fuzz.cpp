// A polygon style file (Styles/*.json): read as each kind of style, with its parts, as the
// looks of the game screen read theirs.

#include "FuzzSupport.h"
#include "qmodules/polygons/BodyStyle.h"
#include "qmodules/polygons/CornersStyle.h"
#include "qmodules/polygons/ProceduralPolygonStyle.h"
#include "qmodules/polygons/RoundingStyle.h"
#include "qmodules/polygons/ShadowStyle.h"
#include "qmodules/polygons/StrokeStyle.h"
#include "qmodules/polygons/StyleAssets.h"

namespace {

constexpr std::string_view FUZZ_STYLE = "Styles/Fuzz";

template <typename T>
void Read() {
    qmodules::polygons::StyleAssets::ClearCache();
    auto style = qmodules::polygons::StyleAssets::Load<T>(FUZZ_STYLE);
    if (!style) (void)style.Error();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    fuzz::WorkRoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qmodules::polygons;
    fuzz::WriteResource(FUZZ_STYLE, data, size);
    Read<ProceduralPolygonStyle>();
    Read<RoundingStyle>();
    Read<BodyStyle>();
    Read<StrokeStyle>();
    Read<ShadowStyle>();
    Read<CornersStyle>();
    return 0;
}
