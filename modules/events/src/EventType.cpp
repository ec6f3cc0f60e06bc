/*
 * Builds the runtime description of an event type: a unique index, a readable dotted name, its
 * size and alignment, and the functions that copy, move and list ancestors. The constructor draws
 * the index from a shared counter, and the event bus uses that index as a position in its tables.
 */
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

// Numbers run 0, 1, 2 without gaps, which keeps vectors indexed by them compact.
std::size_t NextEventTypeIndex() {
    static std::size_t next = 0;
    return next++;
}

namespace {

std::string Demangled(const char* name) {
#ifdef DAYMERGE_HAS_CXXABI
    int status = 0;
    // The demangler allocates its result with malloc, so the pointer must release it with free.
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                         &std::free);
    if (status == 0 && readable != nullptr) {
        return readable.get();
    }
#endif
    return name;
}

// Built into a new text: std::string::replace here trips a false overflow warning of GCC 12 at -O3.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    // The search resumes after each match, so inserted text is not scanned again. An empty `from`
    // would never advance. For "a::b::c", matches at 1 and 4 give "a.b.c".
    for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
        out.append(text.substr(start, at - start));
        out.append(to);
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

}  // namespace

std::string DottedTypeName(const std::type_info& type) {
    std::string name = Demangled(type.name());
    // Compilers that do not demangle spell the kind of type in front of it.
    for (std::string_view keyword : {"class ", "struct "}) {
        name = ReplaceAll(name, keyword, "");
    }
    // For example, "class game::Hit" has become "game::Hit" by now and ends as "game.Hit".
    return ReplaceAll(name, "::", ".");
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
