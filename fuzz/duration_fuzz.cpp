// A duration text ("30 seconds", "2 min"): parsed as a configuration field is, and
// written back as the game shows it. Throwing is how
// the parser reports a bad text; anything else is a finding.

#include <stdexcept>

#include "FuzzSupport.h"
#include "qmodules/config/Duration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const qmodules::config::Duration duration(fuzz::Text(data, size));
        (void)duration.ToString();
    } catch (const qmodules::config::DurationFormatError&) {
    } catch (const std::invalid_argument&) {}
    return 0;
}
