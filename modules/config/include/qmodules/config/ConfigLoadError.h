#pragma once
// Why the packaged configuration could not be loaded, in words a person can act on.

#include <string>

#include "qmodules/config/ConfigDataReader.h"

namespace qmodules::config {

enum class ConfigLoadFailure {
    /// The loader was given no file settings.
    NoFileSettings,
    /// The variant list text does not exist.
    MissingVariantList,
    /// The variant list text is not JSON or holds values of the wrong kind.
    UnreadableVariantList,
    /// The variant list gave no name (no entries, all weights zero, or a nameless entry).
    EmptyDraw,
    /// The configuration text of the variant does not exist.
    MissingConfigText,
    /// The configuration text of the variant is not JSON or holds values of the wrong kind.
    UnreadableConfigText,
    /// The variant stored from an earlier run has no configuration text any more.
    StoredVariantTextMissing,
};

struct ConfigLoadError {
    ConfigLoadFailure failure = ConfigLoadFailure::MissingConfigText;
    /// Resource path of the text concerned ("Configs/VariantConfig"); empty when there is none.
    std::string resourcePath;
    /// The file behind the resource path, when the packaged resources are read from files.
    std::string file;
    /// One sentence naming the file and the reason, ready for the log.
    std::string message;
    /// The problems of an unreadable text.
    ConfigTextError textError;
};

}  // namespace qmodules::config
