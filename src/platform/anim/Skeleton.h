#pragma once
// One posed instance of a SkeletonData: the bones' local poses and world
// transforms, and each slot's current attachment and colour. AnimationState::Apply
// writes the pose; UpdateWorldTransform then computes where every bone is.
//
//   Skeleton skeleton(data);
//   state.Apply(skeleton);
//   skeleton.UpdateWorldTransform();
//   for (const Skeleton::Slot& slot : skeleton.Slots())       // in draw order
//       if (auto* a = slot.Attachment()) Draw(*a, skeleton.AttachmentMatrix(slot), slot.color);
//
// "World" here is the skeleton's own space (its root at the origin); the component
// that shows the skeleton places that space in the scene.
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/anim/BonePose.h"
#include "platform/anim/SkeletonData.h"
#include "platform/core/Math.h"
#include "platform/render/Affine2D.h"

namespace engine {

class Skeleton {
public:
    struct Bone {
        const SkeletonData::BoneData* data;
        BonePose                      pose;   // local, relative to the parent
        Affine2D                      world;  // bone space -> skeleton space, after UpdateWorldTransform

        Vector2 WorldPosition() const { return {world.tx, world.ty}; }
    };

    struct Slot {
        const SkeletonData::SlotData* data;
        int                           attachment;  // index into data->attachments; -1 shows nothing
        Color                         color;

        const SkeletonData::AttachmentData* Attachment() const {
            return attachment >= 0 ? &data->attachments[static_cast<size_t>(attachment)] : nullptr;
        }
    };

    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData&                        Data() const { return *data; }
    const std::shared_ptr<const SkeletonData>& DataPtr() const { return data; }
    const std::string&                         Name() const { return data->name; }

    std::span<Bone>       Bones() { return bones; }
    std::span<const Bone> Bones() const { return bones; }
    std::span<Slot>       Slots() { return slots; }  // in draw order
    std::span<const Slot> Slots() const { return slots; }

    Bone*       FindBone(std::string_view name);
    const Bone* FindBone(std::string_view name) const;
    Slot*       FindSlot(std::string_view name);

    // Shows the slot's attachment of that name; an empty name hides the slot. An
    // unknown slot or attachment changes nothing, is logged, and returns false.
    // An animation that keys the slot's attachment overrides this while it plays.
    bool SetAttachment(std::string_view slotName, std::string_view attachmentName);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

    // Parents come before children in the bone list, so one pass in order suffices.
    void UpdateWorldTransform();

    // Maps the unit square of the slot's attachment into skeleton space (see
    // SkeletonData::AttachmentData::LocalMatrix); valid after UpdateWorldTransform.
    Affine2D AttachmentMatrix(const Slot& slot) const;

    Color color = Color::White();  // tints every slot

private:
    std::shared_ptr<const SkeletonData> data;
    std::vector<Bone>                   bones;
    std::vector<Slot>                   slots;
};

}  // namespace engine
