/*
 * Implements a dictionary that is walked in key order while its entries stay where they were put.
 * m_entries holds the pairs and m_order holds their indices sorted by key, so lookups are binary
 * searches over m_order. The live entries fill the first m_order.size() places of m_entries;
 * places beyond that are spare and get reused. Additions go through Slot, which reports whether
 * the key is new.
 */
#include "qmodules/analytics/AnalyticsValue.h"

#include <algorithm>
#include <stdexcept>

namespace qmodules::analytics {

AnalyticsDictionary::AnalyticsDictionary(std::initializer_list<value_type> entries) {
    // If the list repeats a key, the first value wins.
    for (const value_type& entry : entries) try_emplace(entry.first, entry.second);
}

AnalyticsDictionary::AnalyticsDictionary(const AnalyticsDictionary& other) { *this = other; }

AnalyticsDictionary& AnalyticsDictionary::operator=(const AnalyticsDictionary& other) {
    if (this == &other) return *this;
    clear();
    for (const value_type& entry : other) try_emplace(entry.first, entry.second);
    return *this;
}

// lower_bound gives the first key not less than the one sought, so equality still has to be
// checked. The iterator points into m_order and does not survive a later insertion or removal.
AnalyticsDictionary::const_iterator AnalyticsDictionary::find(std::string_view key) const {
    auto at = std::lower_bound(m_order.begin(), m_order.end(), key,
                               [this](std::uint32_t index, std::string_view k) { return m_entries[index].first < k; });
    if (at == m_order.end() || m_entries[*at].first != key) return end();
    return {&m_entries, m_order.data() + (at - m_order.begin())};
}

const AnalyticsValue& AnalyticsDictionary::at(std::string_view key) const {
    auto it = find(key);
    if (it == end()) throw std::out_of_range("no analytics value under " + std::string(key));
    return it->second;
}

// For a new key, the returned entry may be a reused one still carrying its old value, so the
// caller has to set the value whenever added is true.
AnalyticsDictionary::value_type& AnalyticsDictionary::Slot(std::string_view key, bool& added) {
    auto at = std::lower_bound(m_order.begin(), m_order.end(), key,
                               [this](std::uint32_t index, std::string_view k) { return m_entries[index].first < k; });
    if (at != m_order.end() && m_entries[*at].first == key) {
        added = false;
        return m_entries[*at];
    }
    added = true;
    const auto index = static_cast<std::uint32_t>(m_order.size());
    // Grows only when no spare place is left: with 3 live entries and 5 places, the new key takes
    // place 3 and nothing is appended.
    if (index == m_entries.size()) m_entries.emplace_back();
    m_order.insert(at, index);
    value_type& entry = m_entries[index];
    entry.first.assign(key);
    return entry;
}

AnalyticsValue& AnalyticsDictionary::operator[](std::string_view key) {
    bool added = false;
    value_type& entry = Slot(key, added);
    // Resets a reused place, which could otherwise show the value of an erased key.
    if (added) entry.second = std::monostate{};
    return entry.second;
}

bool AnalyticsDictionary::insert_or_assign(std::string_view key, const AnalyticsValue& value) {
    bool added = false;
    Slot(key, added).second = value;
    return added;
}

bool AnalyticsDictionary::try_emplace(std::string_view key, const AnalyticsValue& value) {
    bool added = false;
    value_type& entry = Slot(key, added);
    if (added) entry.second = value;
    return added;
}

bool AnalyticsDictionary::try_emplace_text(std::string_view key, std::string_view text) {
    bool added = false;
    value_type& entry = Slot(key, added);
    if (!added) return false;
    // Assigning into a string left in a reused place can use the memory it already has.
    if (auto* kept = std::get_if<std::string>(&entry.second))
        kept->assign(text);
    else
        entry.second.emplace<std::string>(text);
    return true;
}

std::size_t AnalyticsDictionary::erase(std::string_view key) {
    auto it = find(key);
    if (it == end()) return 0;
    const std::size_t position = static_cast<std::size_t>(it.m_at - m_order.data());
    const std::uint32_t index = m_order[position];
    // Taken before m_order shrinks, as it names the place of the last live entry.
    const auto last = static_cast<std::uint32_t>(m_order.size() - 1);
    m_order.erase(m_order.begin() + static_cast<std::ptrdiff_t>(position));
    if (index != last) {
        // The last entry added takes the freed place, so the live entries stay at the front.
        std::swap(m_entries[index], m_entries[last]);
        // m_order must follow the swap: with A, B, C in places 0, 1, 2, erasing B moves C to place
        // 1, so the index 2 becomes 1.
        std::replace(m_order.begin(), m_order.end(), last, index);
    }
    return 1;
}

bool AnalyticsDictionary::operator==(const AnalyticsDictionary& other) const {
    // Both sides are walked in key order, so the order of insertion makes no difference. Comparing
    // sizes first keeps std::equal from running past the end of other.
    return size() == other.size() && std::equal(begin(), end(), other.begin());
}

namespace detail {

namespace {
[[noreturn]] void ThrowDuplicate(std::string_view key) {
    throw std::invalid_argument("An item with the same key has already been added. Key: " + std::string(key));
}
}  // namespace

void AddUniqueValue(AnalyticsDictionary& dictionary, std::string_view key, const AnalyticsValue& value) {
    // A duplicate is treated as an error of the caller, and the value already stored stays
    // unchanged.
    if (!dictionary.try_emplace(key, value)) ThrowDuplicate(key);
}

void AddUniqueText(AnalyticsDictionary& dictionary, std::string_view key, std::string_view text) {
    if (!dictionary.try_emplace_text(key, text)) ThrowDuplicate(key);
}

}  // namespace detail

}  // namespace qmodules::analytics
