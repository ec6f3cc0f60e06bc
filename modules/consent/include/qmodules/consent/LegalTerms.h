#pragma once
// Acceptance of the terms of service and the privacy policy.

#include "qmodules/consent/AConsentArea.h"

namespace qmodules::consent {

/// Asked once per version of the legal texts: the key records the version accepted, so a new
/// version asks again. Its popup can only be accepted.
class LegalTerms : public AConsentArea {
public:
    static constexpr std::string_view LEGAL_TEXT_VERSION = "1";

    explicit LegalTerms(std::shared_ptr<UserConsentSettings> settings);

    std::string_view logName() const override { return "Legal Terms"; }
    std::string_view storedSettingsKey() const override { return "TOS_AND_PP_1_ACCEPTED"; }
    bool defaultConsent() const override { return false; }
    /// Finishes at once when the terms are accepted; otherwise shows the popup.
    engine::Task<void> ShowPopupAsync() override;
};

}  // namespace qmodules::consent
