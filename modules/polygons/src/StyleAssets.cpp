/*
 * Turns JSON style descriptions into typed, immutable style objects and reports what is wrong as
 * text naming the style and the exact field. Loading by path goes through a cache keyed by that
 * path, then ReadStyle, which opens a Fields reader and hands it to the ReadFields overload for
 * the type; that calls the value readers below. A composite's parts come back through the same two
 * functions, as paths or inline objects, which makes loading recursive. Inside, each failure is an
 * exception; the public Load and FromJson turn it into a failed result. The cache has no lock, so
 * calls must not overlap between threads.
 */
#include "qmodules/polygons/StyleAssets.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"
#include "qmodules/polygons/BodyStyle.h"
#include "qmodules/polygons/CornersStyle.h"
#include "qmodules/polygons/ProceduralPolygonStyle.h"
#include "qmodules/polygons/RoundingStyle.h"
#include "qmodules/polygons/ShadowStyle.h"
#include "qmodules/polygons/StrokeStyle.h"

// Sections: error context and field reading, values and records, styles, the cache.

namespace qmodules::polygons {
namespace {

using nlohmann::json;

// ---- error context and field reading ------------------------------------------------------

struct StyleError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where a value sits: the style's name and the chain of fields down to it.
struct Context {
    // Path of the style file, or the label the caller gave FromJson; it stays the same all the way
    // down, while `field` grows.
    std::string where;
    // Empty at the top of a style, in which case the message leaves the field part out.
    std::string field;

    // Returns a new context and leaves this one alone, so siblings extend the same parent. Reading
    // the width of a stroke style's line gives "stroke", then "stroke.stroke", then
    // "stroke.stroke.width".
    Context Child(std::string_view key) const {
        return {where, field.empty() ? std::string(key) : field + "." + std::string(key)};
    }
    // Adds no dot, so a later Child continues naturally: "cornersRoundings", then
    // "cornersRoundings[2]", then "cornersRoundings[2].value".
    Context Item(std::size_t index) const { return {where, field + "[" + std::to_string(index) + "]"}; }
    // Marked noreturn because readers such as ReadColor and ReadPart end in this call with no
    // return value after it.
    [[noreturn]] void Fail(const std::string& message) const {
        throw StyleError("style '" + where + "'" + (field.empty() ? "" : ", " + field) + ": " + message);
    }
};

// The fields of one object: each read at most once, and any left unread is an error, so that a
// misspelt name is reported rather than silently drawn with its default.
class Fields {
public:
    // The object check comes here so that the later find and items calls can rely on having an
    // object.
    Fields(const json& object, Context context) : m_object(object), m_context(std::move(context)) {
        if (!m_object.is_object()) m_context.Fail(std::string("expected an object, found ") + m_object.type_name());
    }

    // Calls `apply` with the value and its extended context only when the key is present; an
    // absent key leaves the target at whatever default it had. A key holding null counts as
    // present, so the reader it reaches must accept null or fail.
    template <typename Apply>
    void Read(std::string_view key, Apply&& apply) {
        auto it = m_object.find(key);
        if (it == m_object.end()) return;
        m_read.emplace(key);
        apply(*it, m_context.Child(key));
    }
    // Marks a key as known without looking at its value or whether it exists.
    void Skip(std::string_view key) { m_read.emplace(key); }
    // Must come after the last Read, since a key not yet read at this point is taken for a
    // misspelling.
    void Finish() const {
        for (const auto& item : m_object.items()) {
            if (!m_read.contains(item.key())) m_context.Fail("unknown field \"" + item.key() + "\"");
        }
    }

private:
    // Held by reference, so the JSON has to outlive the reader.
    const json& m_object;
    Context m_context;
    std::unordered_set<std::string> m_read;
};

// ---- values and records ------------------------------------------------------------------

float ReadFloat(const json& value, const Context& context) {
    if (!value.is_number()) context.Fail(std::string("expected a number, found ") + value.type_name());
    // JSON integers are accepted too and converted, so 2 and 2.0 give the same result.
    const float result = value.get<float>();
    // A parsed file cannot contain NaN, but a json value built in code and given to FromJson can.
    if (std::isnan(result)) context.Fail("expected a number");
    return result;
}

bool ReadBool(const json& value, const Context& context) {
    if (!value.is_boolean()) context.Fail(std::string("expected true or false, found ") + value.type_name());
    return value.get<bool>();
}

// Value of one hex digit in either case, or -1 for any other character, which the caller tests
// before combining digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

engine::Color ReadColor(const json& value, const Context& context) {
    static const std::string EXPECTED = "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] in 0..1";
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // Length 7 is '#' plus three pairs and 9 is '#' plus four. This check is what keeps
        // `text[i + 1]` and `channels[c]` in bounds in the loop below.
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') context.Fail(EXPECTED + ", got \"" + text + "\"");
        // Starts at 1 so that a colour given without alpha is opaque.
        float channels[4] = {1, 1, 1, 1};
        // Steps over the '#' and takes two digits per channel. "#FF8000" gives 255/255 = 1,
        // 128/255 = about 0.502 and 0, with alpha left at 1.
        for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
            const int high = HexDigit(text[i]);
            const int low = HexDigit(text[i + 1]);
            if (high < 0 || low < 0) context.Fail(EXPECTED + ", got \"" + text + "\"");
            channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        return {channels[0], channels[1], channels[2], channels[3]};
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        float channels[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < value.size(); ++i) channels[i] = ReadFloat(value[i], context.Item(i));
        return {channels[0], channels[1], channels[2], channels[3]};
    }
    context.Fail(EXPECTED);
}

engine::Vec2 ReadVec2(const json& value, const Context& context) {
    if (!value.is_array() || value.size() != 2) context.Fail("expected [x, y]");
    return {ReadFloat(value[0], context.Item(0)), ReadFloat(value[1], context.Item(1))};
}

OutlinePosition ReadPosition(const json& value, const Context& context) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text == "Outside") return OutlinePosition::Outside;
        if (text == "Inside") return OutlinePosition::Inside;
        if (text == "Center") return OutlinePosition::Center;
    }
    context.Fail("expected \"Outside\", \"Inside\" or \"Center\"");
}

// Takes the current line by value and returns it changed, so a field missing from the JSON keeps
// the value of the settings being filled, not a general default. With {"width": 2} the position
// stays as it was passed in.
LineWidth ReadLineWidth(const json& value, const Context& context, LineWidth line) {
    Fields fields(value, context);
    fields.Read("width", [&](const json& v, const Context& c) { line.width(ReadFloat(v, c)); });
    fields.Read("position", [&](const json& v, const Context& c) { line.position(ReadPosition(v, c)); });
    fields.Finish();
    return line;
}

BodySettings ReadBody(const json& value, const Context& context) {
    BodySettings body = BodySettings::DefaultValues();
    Fields fields(value, context);
    fields.Read("hasBody", [&](const json& v, const Context& c) { body.hasBody(ReadBool(v, c)); });
    fields.Read("color", [&](const json& v, const Context& c) { body.color(ReadColor(v, c)); });
    fields.Read("antialiasing",
                [&](const json& v, const Context& c) { body.antialiasing(ReadLineWidth(v, c, body.antialiasing())); });
    fields.Finish();
    // Runs after all fields are set, so it sees the finished combination regardless of the order
    // in which they were read.
    body.OnValidate();
    return body;
}

StrokeTilingSettings ReadTiling(const json& value, const Context& context) {
    StrokeTilingSettings tiling = StrokeTilingSettings::DefaultValues();
    Fields fields(value, context);
    fields.Read("hasTiling", [&](const json& v, const Context& c) { tiling.hasTiling(ReadBool(v, c)); });
    fields.Read("scale", [&](const json& v, const Context& c) { tiling.scale(ReadVec2(v, c)); });
    fields.Read("offset", [&](const json& v, const Context& c) { tiling.offset(ReadVec2(v, c)); });
    fields.Read("rotated", [&](const json& v, const Context& c) { tiling.rotated(ReadBool(v, c)); });
    fields.Finish();
    return tiling;
}

StrokeSettings ReadStroke(const json& value, const Context& context) {
    StrokeSettings stroke = StrokeSettings::DefaultValues();
    Fields fields(value, context);
    fields.Read("hasStroke", [&](const json& v, const Context& c) { stroke.hasStroke(ReadBool(v, c)); });
    fields.Read("stroke",
                [&](const json& v, const Context& c) { stroke.stroke(ReadLineWidth(v, c, stroke.stroke())); });
    fields.Read("color", [&](const json& v, const Context& c) { stroke.color(ReadColor(v, c)); });
    fields.Read("antialiasing", [&](const json& v, const Context& c) {
        stroke.antialiasing(ReadLineWidth(v, c, stroke.antialiasing()));
    });
    // Tiling is replaced as a whole: ReadTiling starts from its own defaults, whereas the two line
    // widths above start from the values already in `stroke`.
    fields.Read("tiling", [&](const json& v, const Context& c) { stroke.tilingSettings(ReadTiling(v, c)); });
    fields.Finish();
    stroke.OnValidate();
    return stroke;
}

ShadowSettings ReadShadow(const json& value, const Context& context) {
    ShadowSettings shadow = ShadowSettings::DefaultValues();
    Fields fields(value, context);
    fields.Read("hasShadow", [&](const json& v, const Context& c) { shadow.hasShadow(ReadBool(v, c)); });
    fields.Read("width", [&](const json& v, const Context& c) { shadow.width(ReadFloat(v, c)); });
    fields.Read("offset", [&](const json& v, const Context& c) { shadow.offset(ReadFloat(v, c)); });
    fields.Read("angle", [&](const json& v, const Context& c) { shadow.angle(ReadFloat(v, c)); });
    fields.Read("color", [&](const json& v, const Context& c) { shadow.color(ReadColor(v, c)); });
    fields.Read("antialiasing", [&](const json& v, const Context& c) {
        shadow.antialiasing(ReadLineWidth(v, c, shadow.antialiasing()));
    });
    fields.Finish();
    shadow.OnValidate();
    return shadow;
}

CornerRounding ReadRounding(const json& value, const Context& context) {
    CornerRounding rounding;
    Fields fields(value, context);
    fields.Read("isPercentage", [&](const json& v, const Context& c) { rounding.isPercentage = ReadBool(v, c); });
    fields.Read("value", [&](const json& v, const Context& c) { rounding.value = ReadFloat(v, c); });
    fields.Finish();
    return rounding;
}

// Reads each element with its index in the context, so an error points at the one that failed. An
// empty array gives an empty list; null is an error.
template <typename Item, typename ReadItem>
std::vector<Item> ReadList(const json& value, const Context& context, ReadItem readItem) {
    if (!value.is_array()) context.Fail(std::string("expected a list, found ") + value.type_name());
    std::vector<Item> items;
    items.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) items.push_back(readItem(value[i], context.Item(i)));
    return items;
}

// ---- styles ------------------------------------------------------------------------------

// The name a style file gives in its "type".
template <typename T>
constexpr std::string_view StyleNameOf() {
    // These names are compared with "type" and also stored in the cache to tell types apart, so
    // each must be unique.
    if constexpr (std::is_same_v<T, BodyStyle>)
        return "BodyStyle";
    else if constexpr (std::is_same_v<T, StrokeStyle>)
        return "StrokeStyle";
    else if constexpr (std::is_same_v<T, ShadowStyle>)
        return "ShadowStyle";
    else if constexpr (std::is_same_v<T, CornersStyle>)
        return "CornersStyle";
    else if constexpr (std::is_same_v<T, RoundingStyle>)
        return "RoundingStyle";
    else {
        // Depends on T, so it only fires when a type without a branch is used, turning a forgotten
        // name into a compile error.
        static_assert(std::is_same_v<T, ProceduralPolygonStyle>);
        return "ProceduralPolygonStyle";
    }
}
template <typename T>
constexpr std::string_view StyleName = StyleNameOf<T>();

// Declared early because the calls form a ring: LoadOrThrow calls ReadStyle, whose ReadFields may
// call ReadPart, which calls LoadOrThrow again.
template <typename T>
std::shared_ptr<const T> LoadOrThrow(std::string_view resourcePath);

// The style's own fields; "type" is checked by the caller.
void ReadFields(Fields& fields, BodyStyle& style) {
    fields.Read("body", [&](const json& v, const Context& c) { style.body = ReadBody(v, c); });
}
void ReadFields(Fields& fields, StrokeStyle& style) {
    fields.Read("stroke", [&](const json& v, const Context& c) { style.stroke = ReadStroke(v, c); });
}
void ReadFields(Fields& fields, ShadowStyle& style) {
    fields.Read("shadow", [&](const json& v, const Context& c) { style.shadow = ReadShadow(v, c); });
}
void ReadFields(Fields& fields, CornersStyle& style) {
    fields.Read("cornersColors", [&](const json& v, const Context& c) {
        style.cornersColors = ReadList<engine::Color>(v, c, ReadColor);
    });
}
void ReadFields(Fields& fields, RoundingStyle& style) {
    fields.Read("cornersRoundings", [&](const json& v, const Context& c) {
        style.cornersRoundings = ReadList<CornerRounding>(v, c, ReadRounding);
    });
}

template <typename T>
std::shared_ptr<const T> ReadStyle(const json& value, const Context& context);

// A part of a composite: a path to another style file, an inline style, or nothing.
template <typename T>
std::shared_ptr<const T> ReadPart(const json& value, const Context& context) {
    if (value.is_null()) return nullptr;
    // The path is used as written, not resolved against the composite's own location. The nested
    // load starts a fresh context, so its errors name the part's file and not the composite.
    if (value.is_string()) return LoadOrThrow<T>(value.get_ref<const std::string&>());
    // Inline styles keep the parent's context and are not cached, so two identical inline bodies
    // become two objects.
    if (value.is_object()) return ReadStyle<T>(value, context);
    context.Fail(std::string("expected the path of a ") + std::string(StyleName<T>) +
                 " file, an inline style or null, found " + value.type_name());
}

// Null sets a part to an empty pointer, which ApplyTo then skips.
void ReadFields(Fields& fields, ProceduralPolygonStyle& style) {
    fields.Read("bodyStyle", [&](const json& v, const Context& c) { style.bodyStyle = ReadPart<BodyStyle>(v, c); });
    fields.Read("strokeStyle",
                [&](const json& v, const Context& c) { style.strokeStyle = ReadPart<StrokeStyle>(v, c); });
    fields.Read("shadowStyle",
                [&](const json& v, const Context& c) { style.shadowStyle = ReadPart<ShadowStyle>(v, c); });
    fields.Read("cornersStyle",
                [&](const json& v, const Context& c) { style.cornersStyle = ReadPart<CornersStyle>(v, c); });
}

template <typename T>
std::shared_ptr<const T> ReadStyle(const json& value, const Context& context) {
    auto style = std::make_shared<T>();
    Fields fields(value, context);
    // Optional, but checked before the other fields, so that a file of the wrong kind is reported
    // as such instead of through its first unknown field.
    fields.Read("type", [&](const json& v, const Context& c) {
        if (!v.is_string() || v.get_ref<const std::string&>() != StyleName<T>) {
            // The kind only: the value is outside text of any size.
            c.Fail("expected \"" + std::string(StyleName<T>) + "\", found " +
                   (v.is_string() ? "another name" : engine::JsonKindOf(v)));
        }
    });
    // Overload resolution on T picks the reader; all of them share this `fields`, so Finish sees
    // "type" and the style's own keys together.
    ReadFields(fields, *style);
    fields.Finish();
    return style;
}

// ---- the cache ---------------------------------------------------------------------------

struct Cache {
    struct Entry {
        // Views a string literal from StyleNameOf, so it stays valid for the life of the program.
        std::string_view type;
        // Held by base class so one map serves all style types; `type` records what it may be cast
        // back to.
        std::shared_ptr<const AProceduralPolygonStyle> style;
    };
    // Keyed by the path text exactly as given: two spellings of one path are two entries.
    std::unordered_map<std::string, Entry> styles;
    // Files being read right now, so a style that refers back to itself is caught.
    std::vector<std::string> loading;
};

// Built on first call, so it does not depend on the initialisation order of other static objects.
Cache& TheCache() {
    static Cache cache;
    return cache;
}

template <typename T>
std::shared_ptr<const T> LoadOrThrow(std::string_view resourcePath) {
    Cache& cache = TheCache();
    const std::string path(resourcePath);
    const Context context{path, {}};
    if (auto it = cache.styles.find(path); it != cache.styles.end()) {
        // A path belongs to one type. This check is what makes the static cast below valid, as the
        // pointer alone does not say which style it holds.
        if (it->second.type != StyleName<T>) {
            context.Fail("is a " + std::string(it->second.type) + ", not a " + std::string(StyleName<T>));
        }
        return std::static_pointer_cast<const T>(it->second.style);
    }
    // A composite "a" whose bodyStyle is "a" arrives here a second time while "a" is still listed
    // and fails, where it would otherwise be reported as a wrong type or recurse.
    for (const std::string& open : cache.loading) {
        if (open == path) context.Fail("refers to itself through its parts");
    }

    std::string error;
    const auto document = engine::Resources::LoadJson(path, &error);
    if (!document) throw StyleError("style '" + path + "': " + error);

    cache.loading.push_back(path);
    std::shared_ptr<const T> style;
    try {
        style = ReadStyle<T>(*document, context);
    } catch (...) {
        // The entry must go on failure too, or the next attempt at this path would be reported as
        // referring to itself.
        cache.loading.pop_back();
        throw;
    }
    cache.loading.pop_back();
    // Reached only on success, so a failed load is not remembered and the next call reads the file
    // again.
    cache.styles.emplace(path, Cache::Entry{StyleName<T>, style});
    return style;
}

}  // namespace

// Repeated loads of one path share the same object until the cache is cleared. Catching
// std::exception also covers errors thrown by the JSON library.
template <typename T>
engine::LoadResult<std::shared_ptr<const T>> StyleAssets::Load(std::string_view resourcePath) {
    using Result = engine::LoadResult<std::shared_ptr<const T>>;
    try {
        return Result::Ok(LoadOrThrow<T>(resourcePath));
    } catch (const std::exception& e) {
        return Result::Fail(e.what());
    }
}

// The result itself is not cached, but any part it names by path is loaded through the cache.
// `where` serves only to label errors.
template <typename T>
engine::LoadResult<std::shared_ptr<const T>> StyleAssets::FromJson(const nlohmann::json& json, std::string_view where) {
    using Result = engine::LoadResult<std::shared_ptr<const T>>;
    try {
        return Result::Ok(ReadStyle<T>(json, Context{std::string(where), {}}));
    } catch (const std::exception& e) {
        return Result::Fail(e.what());
    }
}

// Styles already handed out stay valid through their shared pointers; later loads read the files
// again and create new objects.
void StyleAssets::ClearCache() { TheCache().styles.clear(); }

// The template bodies live in this source file, so other sources can link only against the types
// instantiated here. A new style type needs a line below, a name in StyleNameOf and a ReadFields
// overload.
#define DAYMERGE_STYLE_ASSET(T)                                                                           \
    template engine::LoadResult<std::shared_ptr<const T>> StyleAssets::Load<T>(std::string_view);         \
    template engine::LoadResult<std::shared_ptr<const T>> StyleAssets::FromJson<T>(const nlohmann::json&, \
                                                                                   std::string_view);
DAYMERGE_STYLE_ASSET(BodyStyle)
DAYMERGE_STYLE_ASSET(StrokeStyle)
DAYMERGE_STYLE_ASSET(ShadowStyle)
DAYMERGE_STYLE_ASSET(CornersStyle)
DAYMERGE_STYLE_ASSET(RoundingStyle)
DAYMERGE_STYLE_ASSET(ProceduralPolygonStyle)
#undef DAYMERGE_STYLE_ASSET

}  // namespace qmodules::polygons
