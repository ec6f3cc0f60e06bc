#pragma once
// The game's synthesised sounds as WAV files, to listen to while tuning them.

#include <string>

namespace daymerge_app {

/// Writes DIR/NAME.wav for every sound (16-bit mono PCM); answers the exit status, having said
/// what went wrong on standard error.
int WriteSoundFiles(const std::string& directory);

}  // namespace daymerge_app
