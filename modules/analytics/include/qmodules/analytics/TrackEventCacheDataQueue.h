#pragma once
// The persisted queue of events that wait for the install parameters (and the player's consent).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qmodules/analytics/AnalyticsValue.h"
#include "qmodules/analytics/ETrackingEndpoint.h"

namespace qmodules::analytics {

/// Stands for a null value in the stored key and value lists.
inline constexpr std::string_view STRING_NULL_VALUE = "__ANALYTICS_MODULE_NULL_VALUE";

/// The text form a queued value is stored (and later delivered) as.
std::string ValueText(const AnalyticsValue& value);

/// One queued event: its maps as parallel key and value lists of text.
struct TrackEventCacheData {
    std::string eventName;
    std::vector<std::string> m_eventDataKeys;
    std::vector<std::string> m_eventDataValues;
    std::vector<std::string> m_userDataKeys;
    std::vector<std::string> m_userDataValues;
    ETrackingEndpoint endPoint = ETrackingEndpoint::AMPLITUDE;
    /// The record's own part of the stored text, made once when it is first written (the queue
    /// fills the fields and clears this).
    mutable std::string m_text;

    /// A map from two lists; the null marker becomes a null value, every other value is text.
    static void Rebuild(const std::vector<std::string>& keys, const std::vector<std::string>& values,
                        AnalyticsDictionary& into);
};

/// Stored as `{"m_data":[{"eventName":…,"m_eventDataKeys":[…],"m_eventDataValues":[…],
/// "m_userDataKeys":[…],"m_userDataValues":[…],"endPoint":0},…]}` under EVENTS_TO_TRACK_KEY,
/// oldest first. Spent records are kept for reuse.
///
/// Draining a long queue one event a frame would rewrite the whole text every frame. Instead,
/// `SaveDelivered` stores only how many records at the front of the stored text have been
/// delivered (under DELIVERED_KEY, in the same commit as whatever the delivery set); `Load`
/// skips them, and the next `Save` (an enqueue, or the queue running empty) writes the text anew
/// and clears the count.
class TrackEventCacheDataQueue {
public:
    static constexpr std::string_view EVENTS_TO_TRACK_KEY = "Analytics_Events_To_Track";
    /// Where an unreadable stored text is set aside, so that it is neither lost nor read again.
    static constexpr std::string_view UNREADABLE_EVENTS_KEY = "Analytics_Events_To_Track_Unreadable";
    /// How many records at the front of the stored text were delivered since it was written.
    static constexpr std::string_view DELIVERED_KEY = "Analytics_Events_To_Track_Delivered";

    TrackEventCacheDataQueue();

    /// The stored queue; an empty one when nothing is stored. A text that cannot be read is
    /// logged, moved to UNREADABLE_EVENTS_KEY, and the queue starts empty.
    static TrackEventCacheDataQueue Load();

    void Enqueue(const std::string& eventName, const AnalyticsDictionary* eventData,
                 const AnalyticsDictionary* userData, ETrackingEndpoint endPoint);
    /// Takes the oldest record out; it stays valid until the next Enqueue.
    TrackEventCacheData& Dequeue();
    /// Writes the queue's text and commits the stored settings to disk at once. Answers whether
    /// the commit succeeded.
    bool Save();
    /// After a `Dequeue`: commits that the front record was delivered, without rewriting the text
    /// (unless the queue is now empty, when the text is tiny).
    bool SaveDelivered();

    std::size_t Count() const { return m_data.size(); }
    bool IsEmpty() const { return m_data.empty(); }
    const TrackEventCacheData& Peek(std::size_t index) const { return m_data.at(index); }

    std::string ToJson() const;
    /// False when the text is not a queue.
    bool FromJson(const std::string& text);

private:
    std::vector<TrackEventCacheData> m_data;
    std::vector<TrackEventCacheData> m_pool;
    // The record handed out by the last Dequeue.
    TrackEventCacheData m_dequeued;
    // Records delivered since the stored text was last written.
    std::int32_t m_deliveredSinceSave = 0;
    mutable std::string m_text;
};

}  // namespace qmodules::analytics
