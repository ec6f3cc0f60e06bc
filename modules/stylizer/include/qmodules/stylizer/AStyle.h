#pragma once
// The base of every style: a settings asset that writes part of a target's look.

namespace qmodules::stylizer {

/// A reusable, shared settings asset that a stylizer applies to its target. Styles are read
/// from JSON resources and handed around as shared pointers to const, so one asset styles many
/// objects and nobody changes it under the others.
class AStyle {
public:
    virtual ~AStyle();

protected:
    AStyle() = default;
    AStyle(const AStyle&) = default;
    AStyle& operator=(const AStyle&) = default;
};

}  // namespace qmodules::stylizer
