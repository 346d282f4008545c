/*
 * Turns a skeleton's JSON text into checked, read-only data and answers lookups on it by name.
 * Load reads the file and hands the text to Parse, which runs a Loader over the parsed tree; a
 * JsonError raised at any depth ends up there as a null result and a message. While loading, names
 * of bones, slots, attachments and events are resolved to list indices, and pixel lengths are
 * divided into units. The Find methods serve the loader as well as later callers, so each section
 * can refer only to what has been read before it.
 */
#include "platform/anim/SkeletonData.h"

#include <algorithm>
#include <initializer_list>

#include "platform/io/JsonCursor.h"
#include "platform/io/TextFile.h"

namespace engine {
namespace {

using nlohmann::json;

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

void RequireObject(const JsonCursor& c) {
    if (!c.Value().is_object()) c.Fail("expected an object");
}

void RequireArray(const JsonCursor& c) {
    if (!c.Value().is_array()) c.Fail("expected an array");
}

// Rejects a misspelt optional field, which would otherwise be ignored and its default used
// unnoticed. The cursor passed to Fail is the offending member's, so the error points at it.
void CheckFields(const JsonCursor& c, std::initializer_list<std::string_view> allowed) {
    RequireObject(c);
    for (auto it = c.Value().begin(); it != c.Value().end(); ++it) {
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) c[it.key()].Fail("unknown field");
    }
}

// The names of an object's members, in file order, to walk it with cursors.
std::vector<std::string> Keys(const JsonCursor& c) {
    RequireObject(c);
    std::vector<std::string> keys;
    for (auto it = c.Value().begin(); it != c.Value().end(); ++it) keys.push_back(it.key());
    return keys;
}

// Gives 0 to 15, or -1 for a character that is no hexadecimal digit; 'c' and 'C' both give 12.
int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// Reads two digits per channel. "#FF8000" loses its '#', then gives 255, 128 (8 * 16 + 0) and 0;
// with no fourth pair, alpha keeps the 255 it was preset to.
Color ToColor(const JsonCursor& c) {
    if (!c.Value().is_string()) c.Fail("expected a colour \"RRGGBB\" or \"RRGGBBAA\"");
    std::string text = c.As<std::string>();
    if (!text.empty() && text[0] == '#') text.erase(0, 1);
    if (text.size() != 6 && text.size() != 8)
        c.Fail("expected a colour \"RRGGBB\" or \"RRGGBBAA\", found " + Quoted(text));
    uint8_t bytes[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) c.Fail("expected hexadecimal digits in colour " + Quoted(text));
        bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

Color OptionalColor(const JsonCursor& c, std::string_view key, Color fallback) {
    return c.Has(key) ? ToColor(c[key]) : fallback;
}

// The curve belongs to the key it is written on, and a key without one is linear. The named eases
// are fixed Beziers given in the same four-number form that a file can write out.
Curve ToCurve(const JsonCursor& key) {
    if (!key.Has("curve")) return Curve::Linear();
    JsonCursor c = key["curve"];
    if (c.Value().is_string()) {
        std::string name = c.As<std::string>();
        if (name == "linear") return Curve::Linear();
        if (name == "stepped") return Curve::Stepped();
        if (name == "easeIn") return Curve::Bezier(0.42f, 0, 1, 1);
        if (name == "easeOut") return Curve::Bezier(0, 0, 0.58f, 1);
        if (name == "easeInOut") return Curve::Bezier(0.42f, 0, 0.58f, 1);
        c.Fail("unknown curve " + Quoted(name) +
               " (linear, stepped, easeIn, easeOut, easeInOut or [cx1, cy1, cx2, cy2])");
    }
    if (!c.Value().is_array() || c.Size() != 4) c.Fail("expected a curve name or [cx1, cy1, cx2, cy2]");
    auto p = c.As<std::vector<float>>();
    // With both control x values in 0..1 the curve never runs backwards in x, so each x has a
    // single y. The y values are left free, which allows a curve to overshoot.
    if (p[0] < 0 || p[0] > 1 || p[2] < 0 || p[2] > 1) c.Fail("the Bezier's control x values must lie in 0..1");
    return Curve::Bezier(p[0], p[1], p[2], p[3]);
}

// The fallback must not be negative either, because the failure is reported at c[key], which is
// absent when the fallback was used. Callers pass 0 or the latest key time.
float NonNegative(const JsonCursor& c, std::string_view key, float fallback) {
    float v = c.Get<float>(key, fallback);
    if (v < 0) c[key].Fail("must not be negative");
    return v;
}

// Used for values that later divide others: pixelsPerUnit divides lengths, and an attachment's
// width and height divide its pivot. There is no fallback, so Read tests for the optional
// pixelsPerUnit first.
float Positive(const JsonCursor& c, std::string_view key) {
    float v = c.Get<float>(key);
    if (v <= 0) c[key].Fail("must be above 0");
    return v;
}

// Fills one SkeletonData in a single Read. The fields besides the data are working state: the
// scale, the latest key time of the animation being read, and setup attachment names waiting for
// their attachments. The checks count on Fail not returning, since the code after them uses the
// checked index or value straight away.
class Loader {
public:
    explicit Loader(SkeletonData& d) : data(d) {}

    // The order of the sections here is fixed by what they refer to, not by their order in the
    // file. The scale comes before any length, bones before slots, slots before attachments, and
    // bones, slots, attachments and events before the animations that key them. Mix comes last
    // because it points at finished animations.
    void Read(const JsonCursor& root) {
        CheckFields(root, {"name", "pixelsPerUnit", "bones", "slots", "attachments", "events", "mix", "animations"});
        if (root.Has("name")) {
            data.name = root.Get<std::string>("name");
            if (data.name.empty()) root["name"].Fail("must not be empty");
        }
        ppu = root.Has("pixelsPerUnit") ? Positive(root, "pixelsPerUnit") : 100.0f;
        ReadBones(root["bones"]);
        if (root.Has("slots")) ReadSlots(root["slots"]);
        if (root.Has("attachments")) ReadAttachments(root["attachments"]);
        // Runs even when the file has no attachments section, so that a slot naming a setup
        // attachment is then reported.
        ResolveSetupAttachments(root);
        if (root.Has("events")) ReadEvents(root["events"]);
        if (root.Has("animations")) ReadAnimations(root["animations"]);
        if (root.Has("mix")) ReadMix(root["mix"]);
    }

private:
    // Converts pixels to skeleton units, with an absent value as 0: at 100 pixels per unit, 250
    // becomes 2.5.
    float Length(const JsonCursor& c, std::string_view key) { return c.Get<float>(key, 0.0f) / ppu; }

    // Each bone is added to the data only once it is complete, so the parent lookup sees earlier
    // bones alone. A child listed before its parent, or a bone naming itself, fails as unknown.
    // This gives the order that Skeleton::UpdateWorldTransform needs to finish in one pass.
    void ReadBones(const JsonCursor& list) {
        RequireArray(list);
        if (list.Size() == 0) list.Fail("a skeleton needs at least one bone");
        for (size_t i = 0; i < list.Size(); ++i) {
            JsonCursor b = list.At(i);
            CheckFields(b, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"});
            SkeletonData::BoneData bone;
            bone.name = b.Get<std::string>("name");
            if (data.FindBone(bone.name) >= 0) b["name"].Fail("duplicate bone " + Quoted(bone.name));
            std::string parent = b.Get("parent", "");
            if (i == 0 && !parent.empty()) b["parent"].Fail("the first bone is the root and has no parent");
            if (i > 0) {
                // The key may be absent altogether, so the error's path is put together by hand
                // instead of taken from a cursor on it.
                if (parent.empty())
                    throw JsonError(b.File(), b.Path() + ".parent", "missing (only the first bone is a root)");
                bone.parent = data.FindBone(parent);
                if (bone.parent < 0)
                    b["parent"].Fail("unknown bone " + Quoted(parent) + " (parents must come before children)");
            }
            bone.setup.x        = Length(b, "x");
            bone.setup.y        = Length(b, "y");
            // Rotation and scale do not depend on the pixel size, so they skip the division by
            // ppu.
            bone.setup.rotation = b.Get<float>("rotation", 0.0f);
            bone.setup.scaleX   = b.Get<float>("scaleX", 1.0f);
            bone.setup.scaleY   = b.Get<float>("scaleY", 1.0f);
            bone.length         = Length(b, "length");
            data.bones.push_back(std::move(bone));
        }
    }

    void ReadSlots(const JsonCursor& list) {
        RequireArray(list);
        for (size_t i = 0; i < list.Size(); ++i) {
            JsonCursor s = list.At(i);
            CheckFields(s, {"name", "bone", "attachment", "color"});
            SkeletonData::SlotData slot;
            slot.name = s.Get<std::string>("name");
            if (data.FindSlot(slot.name) >= 0) s["name"].Fail("duplicate slot " + Quoted(slot.name));
            std::string bone = s.Get<std::string>("bone");
            slot.bone        = data.FindBone(bone);
            if (slot.bone < 0) s["bone"].Fail("unknown bone " + Quoted(bone));
            slot.color = OptionalColor(s, "color", Color::White());
            // The attachments are not read yet, so only the name can be kept. One entry is added
            // for every slot, empty ones included, so that setupNames[i] belongs to data.slots[i].
            setupNames.push_back(s.Get("attachment", ""));
            data.slots.push_back(std::move(slot));
        }
    }

    // The outer keys are slot names and the inner ones attachment names, so two slots can each
    // have their own attachment of the same name. An attachment's place in its slot's list is the
    // index that setup poses and attachment keys store.
    void ReadAttachments(const JsonCursor& object) {
        for (const std::string& slotName : Keys(object)) {
            JsonCursor perSlot = object[slotName];
            int        slot    = data.FindSlot(slotName);
            if (slot < 0) perSlot.Fail("unknown slot " + Quoted(slotName));
            auto& attachments = data.slots[static_cast<size_t>(slot)].attachments;
            for (const std::string& name : Keys(perSlot)) attachments.push_back(ReadAttachment(name, perSlot[name]));
        }
    }

    // Builds one attachment, either an image or a plain shape. Each kind has its own list of
    // allowed fields: an image takes no colour and stays white, a shape takes no pivot.
    SkeletonData::AttachmentData ReadAttachment(const std::string& name, const JsonCursor& a) {
        RequireObject(a);
        SkeletonData::AttachmentData att;
        att.name     = name;
        bool isImage = a.Has("image"), isShape = a.Has("shape");
        // Equal flags mean that both fields are present or neither is, so one test catches both
        // mistakes.
        if (isImage == isShape) a.Fail("an attachment has either \"image\" or \"shape\"");
        if (isImage) {
            CheckFields(a, {"image", "x", "y", "rotation", "width", "height", "pivot"});
            att.kind  = SkeletonData::AttachmentKind::Image;
            att.image = a.Get<std::string>("image");
            if (att.image.empty()) a["image"].Fail("empty image path");
            att.color = Color::White();
        } else {
            CheckFields(a, {"shape", "color", "x", "y", "rotation", "width", "height"});
            std::string shape = a.Get<std::string>("shape");
            if (shape == "rect")
                att.kind = SkeletonData::AttachmentKind::Rect;
            else if (shape == "ellipse")
                att.kind = SkeletonData::AttachmentKind::Ellipse;
            else
                a["shape"].Fail("unknown shape " + Quoted(shape) + " (rect or ellipse)");
            att.color = OptionalColor(a, "color", Color::White());
        }
        // The sizes are kept in pixels beside the converted ones because the pivot below is given
        // in pixels too.
        float widthPx  = Positive(a, "width");
        float heightPx = Positive(a, "height");
        att.x          = Length(a, "x");
        att.y          = Length(a, "y");
        att.rotation   = a.Get<float>("rotation", 0.0f);
        att.width      = widthPx / ppu;
        att.height     = heightPx / ppu;
        if (a.Has("pivot")) {
            JsonCursor p = a["pivot"];
            if (!p.Value().is_array() || p.Size() != 2) p.Fail("expected [x, y] in the image's pixels");
            auto xy   = p.As<std::vector<float>>();
            // Makes the pivot a fraction of the image and turns y over, from counting down from
            // the top to counting up from the bottom. In a 200 x 100 image, [50, 25] becomes
            // (0.25, 0.75).
            att.pivot = {xy[0] / widthPx, 1 - xy[1] / heightPx};
        }
        return att;
    }

    // Second step for the names ReadSlots put aside, now that every slot has its attachments. A
    // slot without a name keeps the default setupAttachment. The index i also finds the slot in
    // the file, as slots were added in list order.
    void ResolveSetupAttachments(const JsonCursor& root) {
        for (size_t i = 0; i < data.slots.size(); ++i) {
            if (setupNames[i].empty()) continue;
            auto& slot           = data.slots[i];
            slot.setupAttachment = slot.FindAttachment(setupNames[i]);
            if (slot.setupAttachment < 0)
                root["slots"].At(i)["attachment"].Fail("slot " + Quoted(slot.name) + " has no attachment " +
                                                       Quoted(setupNames[i]));
        }
    }

    // Declares the events that animations may fire. The text given here is the default for event
    // keys that bring none of their own.
    void ReadEvents(const JsonCursor& object) {
        for (const std::string& name : Keys(object)) {
            JsonCursor e = object[name];
            CheckFields(e, {"text"});
            data.events.push_back({name, e.Get("text", "")});
        }
    }

    // Crossfade times hold for one direction: a pair from A to B says nothing about B to A, which
    // uses the default unless it has its own entry. The stored pointers lead into data.animations,
    // so that list must not grow or move from here on.
    void ReadMix(const JsonCursor& mix) {
        CheckFields(mix, {"default", "pairs"});
        data.defaultMix = NonNegative(mix, "default", 0);
        if (!mix.Has("pairs")) return;
        JsonCursor pairs = mix["pairs"];
        RequireArray(pairs);
        for (size_t i = 0; i < pairs.Size(); ++i) {
            JsonCursor p = pairs.At(i);
            CheckFields(p, {"from", "to", "duration"});
            const Animation* from     = RequireAnimation(p, "from");
            const Animation* to       = RequireAnimation(p, "to");
            float            duration = p.Get<float>("duration");
            if (duration < 0) p["duration"].Fail("must not be negative");
            data.mixes.push_back({from, to, duration});
        }
    }

    const Animation* RequireAnimation(const JsonCursor& c, std::string_view key) {
        std::string      name = c.Get<std::string>(key);
        const Animation* a    = data.FindAnimation(name);
        if (!a) c[key].Fail("unknown animation " + Quoted(name));
        return a;
    }

    // The list is complete before ReadMix takes addresses in it, so its growth here cannot leave a
    // mix pointer dangling.
    void ReadAnimations(const JsonCursor& object) {
        auto names = Keys(object);
        data.animations.reserve(names.size());
        for (const std::string& name : names) data.animations.push_back(ReadAnimation(name, object[name]));
    }

    // Key times are >= 0 and strictly increasing within a timeline.
    float KeyTime(const JsonCursor& key, const float* previous) {
        float t = key.Get<float>("time");
        if (t < 0) key["time"].Fail("must not be negative");
        if (previous && t <= *previous) key["time"].Fail("keys must be in increasing time order");
        // Collects the maximum over all timelines and events of the animation, for ReadAnimation
        // to use as the default duration.
        lastKeyTime = std::max(lastKeyTime, t);
        return t;
    }

    // Reads any kind of timeline: this part checks the list and the times, and readValue checks
    // the key's fields and builds the key. Times 0, 0.5, 0.5 fail at the third key, since equal
    // times are refused. A timeline that is present therefore has at least one key.
    template <class Key, class Fn>
    std::vector<Key> ReadKeys(const JsonCursor& list, Fn readValue) {
        RequireArray(list);
        if (list.Size() == 0) list.Fail("a timeline needs at least one key");
        std::vector<Key> keys;
        for (size_t i = 0; i < list.Size(); ++i) {
            JsonCursor k = list.At(i);
            RequireObject(k);
            // The pointer into keys is used only during this call, before push_back may move the
            // elements.
            float t = KeyTime(k, keys.empty() ? nullptr : &keys.back().time);
            keys.push_back(readValue(k, t));
        }
        return keys;
    }

    // Reads up to three independent channels for a bone. A channel missing from the file stays an
    // empty list, which differs from a present but empty one, an error in ReadKeys.
    Animation::BoneTimeline ReadBoneTimeline(const std::string& boneName, const JsonCursor& c) {
        Animation::BoneTimeline t;
        t.bone = data.FindBone(boneName);
        if (t.bone < 0) c.Fail("unknown bone " + Quoted(boneName));
        CheckFields(c, {"rotate", "translate", "scale"});
        if (c.Has("rotate")) {
            t.rotate = ReadKeys<Animation::FloatKey>(c["rotate"], [&](const JsonCursor& k, float time) {
                CheckFields(k, {"time", "angle", "curve"});
                return Animation::FloatKey{time, k.Get<float>("angle", 0.0f), ToCurve(k)};
            });
        }
        if (c.Has("translate")) {
            t.translate = ReadKeys<Animation::Vector2Key>(c["translate"], [&](const JsonCursor& k, float time) {
                CheckFields(k, {"time", "x", "y", "curve"});
                // Translations are lengths and go through the same pixel conversion as the bones'
                // setup positions.
                return Animation::Vector2Key{time, {Length(k, "x"), Length(k, "y")}, ToCurve(k)};
            });
        }
        if (c.Has("scale")) {
            t.scale = ReadKeys<Animation::Vector2Key>(c["scale"], [&](const JsonCursor& k, float time) {
                CheckFields(k, {"time", "x", "y", "curve"});
                // An axis left out is 1, not 0, so a key can scale x alone without flattening the
                // bone in y.
                return Animation::Vector2Key{time, {k.Get<float>("x", 1.0f), k.Get<float>("y", 1.0f)}, ToCurve(k)};
            });
        }
        return t;
    }

    // Attachment names are looked up in this slot only, so a key cannot show an attachment that
    // belongs to another slot. Attachment keys accept no curve, because an index has nothing in
    // between to blend; colour keys do.
    Animation::SlotTimeline ReadSlotTimeline(const std::string& slotName, const JsonCursor& c) {
        Animation::SlotTimeline t;
        t.slot = data.FindSlot(slotName);
        if (t.slot < 0) c.Fail("unknown slot " + Quoted(slotName));
        const auto& slot = data.slots[static_cast<size_t>(t.slot)];
        CheckFields(c, {"attachment", "color"});
        if (c.Has("attachment")) {
            t.attachment = ReadKeys<Animation::AttachmentKey>(c["attachment"], [&](const JsonCursor& k, float time) {
                CheckFields(k, {"time", "name"});
                JsonCursor name = k["name"];  // required; null hides the slot
                // -1 is the value with which Skeleton::Slot shows nothing.
                if (name.IsNull()) return Animation::AttachmentKey{time, -1};
                std::string n     = name.As<std::string>();
                int         index = slot.FindAttachment(n);
                if (index < 0) name.Fail("slot " + Quoted(slot.name) + " has no attachment " + Quoted(n));
                return Animation::AttachmentKey{time, index};
            });
        }
        if (c.Has("color")) {
            t.color = ReadKeys<Animation::ColorKey>(c["color"], [&](const JsonCursor& k, float time) {
                CheckFields(k, {"time", "color", "curve"});
                return Animation::ColorKey{time, ToColor(k["color"]), ToCurve(k)};
            });
        }
        return t;
    }

    Animation ReadAnimation(const std::string& name, const JsonCursor& a) {
        CheckFields(a, {"duration", "bones", "slots", "events"});
        Animation anim;
        anim.name   = name;
        // Starts the maximum afresh, or a longer animation read before this one would stretch its
        // default duration.
        lastKeyTime = 0;
        if (a.Has("bones")) {
            JsonCursor bones = a["bones"];
            for (const std::string& bone : Keys(bones)) anim.bones.push_back(ReadBoneTimeline(bone, bones[bone]));
        }
        if (a.Has("slots")) {
            JsonCursor slots = a["slots"];
            for (const std::string& slot : Keys(slots)) anim.slots.push_back(ReadSlotTimeline(slot, slots[slot]));
        }
        if (a.Has("events")) {
            JsonCursor events = a["events"];
            RequireArray(events);
            for (size_t i = 0; i < events.Size(); ++i) {
                JsonCursor e = events.At(i);
                CheckFields(e, {"time", "name", "text"});
                // Passing no previous time skips the order check: events may be listed in any
                // order and may share a time. They still count towards the latest key time.
                float       t         = KeyTime(e, nullptr);
                std::string eventName = e.Get<std::string>("name");
                int         index     = data.FindEvent(eventName);
                if (index < 0) e["name"].Fail("undeclared event " + Quoted(eventName) + " (add it to events)");
                // The final text is stored in the key itself, so no later look at the declaration
                // is needed. An empty text written on the key still replaces the declared one.
                std::string text =
                    e.Has("text") ? e.Get<std::string>("text") : data.events[static_cast<size_t>(index)].text;
                anim.events.push_back({t, index, std::move(text)});
            }
            // The stable sort keeps events of equal time in the order the file lists them: A at
            // 0.5, B at 0.2 and C at 0.5 become B, A, C.
            std::stable_sort(
                anim.events.begin(), anim.events.end(),
                [](const Animation::EventKey& x, const Animation::EventKey& y) { return x.time < y.time; });
        }
        // Without a duration the animation ends at its latest key, or lasts 0 s if it has none.
        // With the latest key at 1.2 s, a stated 2 leaves time after it, while a stated 1 is
        // refused below.
        anim.duration = NonNegative(a, "duration", lastKeyTime);
        // Can fail only for a duration written in the file, as the fallback equals lastKeyTime;
        // the cursor on "duration" thus has a value to point at.
        if (lastKeyTime > anim.duration)
            a["duration"].Fail("a key lies at " + std::to_string(lastKeyTime) + " s, after the duration");
        return anim;
    }

    SkeletonData&            data;
    float                    ppu         = 100;
    float                    lastKeyTime = 0;
    std::vector<std::string> setupNames;
};

}  // namespace

// The pivot is a fraction of the unit square, so it has to be shifted to the origin before the
// size is applied. Scaling and rotation then happen around it, and the pivot lands exactly on (x,
// y) whatever the size or angle.
Affine2D SkeletonData::AttachmentData::LocalMatrix() const {
    return Affine2D::TRS({x, y}, rotation, {width, height}) * Affine2D::Translation(-pivot);
}

// Gives the position in this slot's own list, or -1, so the result means nothing for another slot.
// The match is exact, including case.
int SkeletonData::SlotData::FindAttachment(std::string_view attachmentName) const {
    for (size_t i = 0; i < attachments.size(); ++i)
        if (attachments[i].name == attachmentName) return static_cast<int>(i);
    return -1;
}

// An unreadable file gives null and the reader's message. The path also goes to Parse as the
// source, where it appears in errors and supplies the default name.
std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::filesystem::path& file, std::string& error) {
    TextFile text = TextFile::Read(file);
    if (!text.Ok()) {
        error = text.error;
        return nullptr;
    }
    return Parse(text.text, file.string(), error);
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view text, const std::string& source,
                                                        std::string& error) {
    auto data  = std::make_shared<SkeletonData>();
    // Set before the Loader runs, so that a "name" in the file replaces it;
    // "skeletons/zombie_normal.json" gives "zombie_normal".
    data->name = std::filesystem::path(source).stem().string();
    try {
        json root = ParseJson(text, source);
        Loader(*data).Read(JsonCursor(root, source));
    } catch (const JsonError& e) {
        error = e.what();
        // Drops the half-filled data, so callers see either a fully checked skeleton or none. On
        // success error is left as it was.
        return nullptr;
    }
    return data;
}

// Searches from the front and gives -1 when nothing matches. During loading the list holds only
// the bones read so far, and ReadBones relies on that to enforce parent order.
int SkeletonData::FindBone(std::string_view boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

// The index found here is what slot timelines store, so the order of slots must stay as loaded.
int SkeletonData::FindSlot(std::string_view slotName) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName) return static_cast<int>(i);
    return -1;
}

// Event keys store this index, so the list of events must likewise keep its order.
int SkeletonData::FindEvent(std::string_view eventName) const {
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].name == eventName) return static_cast<int>(i);
    return -1;
}

// The pointer leads into this object's own list: it lasts only as long as the SkeletonData does,
// and its address is the animation's identity in MixDuration.
const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const Animation& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

// Compares addresses, not names, so both animations must be the ones held by this data; a copy
// would get the default. If a pair is listed twice, the first entry counts. A listed duration of 0
// is returned as it is and does not fall back to the default.
float SkeletonData::MixDuration(const Animation& from, const Animation& to) const {
    for (const MixData& m : mixes)
        if (m.from == &from && m.to == &to) return m.duration;
    return defaultMix;
}

}  // namespace engine
