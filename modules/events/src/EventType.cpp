#include "qmodules/events/EventType.h"

#include <cstdlib>
#include <memory>
#include <utility>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define DAYMERGE_HAS_CXXABI 1
#endif

namespace qmodules::events {

namespace detail {

std::size_t NextEventTypeIndex() {
    static std::size_t next = 0;
    return next++;
}

namespace {

std::string Demangled(const char* name) {
#ifdef DAYMERGE_HAS_CXXABI
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                         &std::free);
    if (status == 0 && readable != nullptr) {
        return readable.get();
    }
#endif
    return name;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

std::string DottedTypeName(const std::type_info& type) {
    std::string name = Demangled(type.name());
    // Compilers that do not demangle spell the kind of type in front of it.
    for (std::string_view keyword : {"class ", "struct "}) {
        ReplaceAll(name, keyword, "");
    }
    ReplaceAll(name, "::", ".");
    return name;
}

}  // namespace detail

EventType::EventType(std::string fullName, bool isInterface, std::size_t size, std::size_t alignment, CopyFunction copy,
                     MoveFunction move, AncestorsFunction ancestors)
    : m_index(detail::NextEventTypeIndex()),
      m_fullName(std::move(fullName)),
      m_isInterface(isInterface),
      m_size(size),
      m_alignment(alignment),
      m_copy(copy),
      m_move(move),
      m_ancestors(ancestors) {}

std::vector<EventAncestor> EventType::Ancestors() const {
    std::vector<EventAncestor> ancestors;
    m_ancestors(ancestors);
    return ancestors;
}

}  // namespace qmodules::events
