#pragma once
// Values of analytics event data and user properties, and the maps that carry them.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace qmodules::analytics {

/// One event-data or user-data value; `std::monostate` stands for a null value.
using AnalyticsValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

/// Event data or user data by key, read in key order. Made to be cleared and filled again for
/// every event: `clear` keeps the entries' storage, and a new entry takes over the room of the
/// one that stood in its place before, so a map filled again with entries of the same shape
/// (keys and texts no longer than before) allocates nothing.
class AnalyticsDictionary {
public:
    struct value_type {
        std::string first;
        AnalyticsValue second;
        bool operator==(const value_type&) const = default;
    };

    /// Reads the entries in key order. Keys are not to be changed through it.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = AnalyticsDictionary::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;

        const_iterator() = default;
        reference operator*() const { return (*m_entries)[*m_at]; }
        pointer operator->() const { return &(*m_entries)[*m_at]; }
        const_iterator& operator++() {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++m_at;
            return before;
        }
        bool operator==(const const_iterator& other) const { return m_at == other.m_at; }

    private:
        friend class AnalyticsDictionary;
        const_iterator(const std::vector<value_type>* entries, const std::uint32_t* at)
            : m_entries(entries), m_at(at) {}
        const std::vector<value_type>* m_entries = nullptr;
        const std::uint32_t* m_at = nullptr;
    };
    using iterator = const_iterator;

    AnalyticsDictionary() = default;
    AnalyticsDictionary(std::initializer_list<value_type> entries);
    AnalyticsDictionary(const AnalyticsDictionary& other);
    AnalyticsDictionary& operator=(const AnalyticsDictionary& other);
    AnalyticsDictionary(AnalyticsDictionary&&) noexcept = default;
    AnalyticsDictionary& operator=(AnalyticsDictionary&&) noexcept = default;

    const_iterator begin() const { return {&m_entries, m_order.data()}; }
    const_iterator end() const { return {&m_entries, m_order.data() + m_order.size()}; }
    std::size_t size() const { return m_order.size(); }
    bool empty() const { return m_order.empty(); }
    /// Empties the map and keeps its storage for the next entries.
    void clear() { m_order.clear(); }

    const_iterator find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != end(); }
    std::size_t count(std::string_view key) const { return contains(key) ? 1 : 0; }
    /// Throws std::out_of_range for a missing key.
    const AnalyticsValue& at(std::string_view key) const;

    /// The value of `key`, a new null one when the key is missing.
    AnalyticsValue& operator[](std::string_view key);
    /// Sets the value of `key`, adding the key when it is missing; answers whether it was added.
    bool insert_or_assign(std::string_view key, const AnalyticsValue& value);
    /// Adds `key` with `value` unless the key is present; answers whether it was added.
    bool try_emplace(std::string_view key, const AnalyticsValue& value);
    /// A text value, written into the room the entry already has.
    bool try_emplace_text(std::string_view key, std::string_view text);
    /// Removes `key`; answers how many entries went (0 or 1).
    std::size_t erase(std::string_view key);

    bool operator==(const AnalyticsDictionary& other) const;

private:
    // The entry of `key`: the existing one (`added` false), or a new one whose value still holds
    // what the storage held before (the caller sets it).
    value_type& Slot(std::string_view key, bool& added);

    // Entries in the order they were added; those past m_order.size() are kept storage.
    std::vector<value_type> m_entries;
    // Indices into m_entries, in key order.
    std::vector<std::uint32_t> m_order;
};

namespace detail {
void AddUniqueValue(AnalyticsDictionary& dictionary, std::string_view key, const AnalyticsValue& value);
void AddUniqueText(AnalyticsDictionary& dictionary, std::string_view key, std::string_view text);
}  // namespace detail

/// Adds key → value; a key that is already present is an error (two trackers reporting the same
/// user property), raised as std::invalid_argument naming the key. A text is copied into the room
/// the map already has for it.
template <typename T>
void AddUnique(AnalyticsDictionary& dictionary, std::string_view key, T&& value) {
    if constexpr (std::is_convertible_v<T&&, std::string_view> && !std::is_same_v<std::decay_t<T>, AnalyticsValue>) {
        detail::AddUniqueText(dictionary, key, std::string_view(value));
    } else {
        detail::AddUniqueValue(dictionary, key, AnalyticsValue(std::forward<T>(value)));
    }
}

}  // namespace qmodules::analytics
