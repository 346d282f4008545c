#pragma once
// A skeleton as loaded from its file (assets/skeletons/<name>.json): bones, slots,
// attachments, events and animations. Load once, share read-only between every
// Skeleton and AnimationState that uses it:
//
//   std::string error;
//   auto data = SkeletonData::Load("assets/skeletons/player.json", error);
//   if (!data) Debug::LogError(error);   // "<file>: <json path>: <what is wrong>"
//
// File format (JSON; lengths are pixels of the art, converted to world units
// with `pixelsPerUnit`; angles are degrees, counter-clockwise, y up; colours are
// "RRGGBB" or "RRGGBBAA" hex; every field not marked required has the default shown):
//
// {
//   "name": "player",                 // default: the file name without extension
//   "pixelsPerUnit": 100,
//   "bones": [                         // required; parents before children; the first is the root
//     {"name": "root"},
//     {"name": "hip", "parent": "root", "x": 0, "y": 0, "rotation": 0,
//      "scaleX": 1, "scaleY": 1, "length": 0}
//   ],
//   "slots": [                         // draw order: first is drawn first (behind)
//     {"name": "torso", "bone": "hip", "attachment": "torso", "color": "ffffffff"}
//   ],                                 // "attachment": the setup attachment, null/absent for none
//   "attachments": {                   // per slot: attachment name -> what it draws
//     "torso": {
//       "torso": {"image": "art/characters/player/torso.svg",    // relative to assets/
//                 "x": 0, "y": 0, "rotation": 0,     // where the pivot sits in bone space
//                 "width": 80, "height": 120,        // drawn size, required
//                 "pivot": [40, 110]},               // in the image's pixels, from its top-left,
//                                                    // y down; default its centre
//       "shadow": {"shape": "ellipse", "color": "00000060",     // or "rect"
//                  "x": 0, "y": 0, "rotation": 0, "width": 90, "height": 20}  // x, y: centre
//     }
//   },
//   "events": {"START": {"text": ""}},  // event name -> default text
//   "mix": {"default": 0, "pairs": [{"from": "daiji", "to": "xuli", "duration": 0.1}]},
//   "animations": {
//     "daiji": {
//       "duration": 1.2,               // default: the time of the last key
//       "bones": {"hip": {
//         "rotate":    [{"time": 0, "angle": 0, "curve": "linear"}],
//         "translate": [{"time": 0, "x": 0, "y": 0}],
//         "scale":     [{"time": 0, "x": 1, "y": 1}]}},
//       "slots": {"torso": {
//         "attachment": [{"time": 0, "name": "torso"}],          // null hides the slot
//         "color":      [{"time": 0, "color": "ffffffff"}]}},
//       "events": [{"time": 0.5, "name": "START", "text": "fs"}] // text: default the event's
//     }
//   }
// }
//
// A key's "curve" eases towards the next key: "linear" (default), "stepped",
// "easeIn", "easeOut", "easeInOut", or a Bezier [cx1, cy1, cx2, cy2] with cx in 0..1.
// Key times are >= 0, strictly increasing per timeline and at most the duration.
// Unknown fields are errors, so that a misspelt field does not go unnoticed.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/BonePose.h"
#include "platform/core/Math.h"
#include "platform/render/Affine2D.h"

namespace engine {

class SkeletonData {
public:
    struct BoneData {
        std::string name;
        int         parent = -1;  // index of an earlier bone; -1 for the root
        BonePose    setup;
        float       length = 0;
    };

    enum class AttachmentKind { Image, Rect, Ellipse };

    struct AttachmentData {
        std::string    name;
        AttachmentKind kind = AttachmentKind::Image;
        std::string    image;                                              // asset path of an Image attachment
        Color          color;                                              // fill of a shape; tint 1,1,1,1 for an image
        float          x = 0, y = 0, rotation = 0, width = 0, height = 0;  // world units
        Vector2        pivot{0.5f, 0.5f};                                  // fraction of the size, from the bottom-left

        // Maps the attachment's unit square ((0,0) bottom-left, (1,1) top-right of
        // the image or shape) into the bone's space.
        Affine2D LocalMatrix() const;
    };

    struct SlotData {
        std::string                 name;
        int                         bone            = -1;
        int                         setupAttachment = -1;  // index into attachments; -1 none
        Color                       color;
        std::vector<AttachmentData> attachments;

        int FindAttachment(std::string_view attachmentName) const;  // -1 when missing
    };

    struct EventData {
        std::string name;
        std::string text;
    };

    struct MixData {
        const Animation* from;
        const Animation* to;
        float            duration;
    };

    // Null on failure, with `error` saying which file, where in it and what.
    static std::shared_ptr<const SkeletonData> Load(const std::filesystem::path& file, std::string& error);
    // The same from text; `source` names it in errors and is the default name.
    static std::shared_ptr<const SkeletonData> Parse(std::string_view json, const std::string& source,
                                                     std::string& error);

    std::string            name;
    std::vector<BoneData>  bones;
    std::vector<SlotData>  slots;
    std::vector<EventData> events;
    std::vector<Animation> animations;
    float                  defaultMix = 0;
    std::vector<MixData>   mixes;

    int              FindBone(std::string_view boneName) const;
    int              FindSlot(std::string_view slotName) const;
    int              FindEvent(std::string_view eventName) const;
    const Animation* FindAnimation(std::string_view animationName) const;
    // Crossfade time from one animation to another: the pair's, else the default.
    float MixDuration(const Animation& from, const Animation& to) const;
};

}  // namespace engine
