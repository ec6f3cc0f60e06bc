#include "qmodules/config/ConfigDataReader.h"

namespace qmodules::config {

std::string ConfigTextError::Describe() const {
    if (syntax) {
        return "JSON syntax error at line " + std::to_string(syntax->line) + ", column " +
               std::to_string(syntax->column) + ": " + syntax->message;
    }
    if (issues.empty()) return {};
    const ConfigReadIssue& first = issues.front();
    std::string place;
    for (const std::string* part : {&first.tab, &first.recordId, &first.field}) {
        if (part->empty()) continue;
        if (!place.empty()) place += " / ";
        place += *part;
    }
    std::string text = issues.size() == 1 ? std::string("1 unreadable value")
                                          : std::to_string(issues.size()) + " unreadable values, the first";
    text += place.empty() ? ": " : " at " + place + ": ";
    text += first.message;
    return text;
}

}  // namespace qmodules::config
