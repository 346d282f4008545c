/*
 * Holds one posable instance of shared skeleton data: each bone and slot pairs a pointer into that
 * data with its own current values. Names are resolved to indices by the data, and the same
 * indices address the arrays here. Changing a pose does not touch the world matrices;
 * UpdateWorldTransform must run afterwards, before AttachmentMatrix is read.
 */
#include "platform/anim/Skeleton.h"

#include <cassert>

#include "platform/log/Debug.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> d) : data(std::move(d)) {
    assert(data && "a skeleton needs its data");
    bones.reserve(data->bones.size());
    // Each bone keeps the address of its data, which stays valid because the skeleton shares
    // ownership of that data.
    for (const auto& b : data->bones) bones.push_back({&b, b.setup, Affine2D::Identity()});
    slots.reserve(data->slots.size());
    for (const auto& s : data->slots) slots.push_back({&s, s.setupAttachment, s.color});
    UpdateWorldTransform();
}

Skeleton::Bone* Skeleton::FindBone(std::string_view name) {
    int i = data->FindBone(name);
    return i < 0 ? nullptr : &bones[static_cast<size_t>(i)];
}

const Skeleton::Bone* Skeleton::FindBone(std::string_view name) const {
    int i = data->FindBone(name);
    return i < 0 ? nullptr : &bones[static_cast<size_t>(i)];
}

Skeleton::Slot* Skeleton::FindSlot(std::string_view name) {
    int i = data->FindSlot(name);
    return i < 0 ? nullptr : &slots[static_cast<size_t>(i)];
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    Slot* slot = FindSlot(slotName);
    if (!slot) {
        Debug::LogWarning("Skeleton '" + data->name + "': no slot '" + std::string(slotName) + "'");
        return false;
    }
    if (attachmentName.empty()) {
        // An empty name takes the attachment off the slot and counts as success; unlike an unknown
        // name, it logs nothing.
        slot->attachment = -1;
        return true;
    }
    int index = slot->data->FindAttachment(attachmentName);
    if (index < 0) {
        Debug::LogWarning("Skeleton '" + data->name + "': slot '" + slot->data->name + "' has no attachment '" +
                          std::string(attachmentName) + "'");
        return false;
    }
    slot->attachment = index;
    return true;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones) b.pose = b.data->setup;
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& s : slots) {
        s.attachment = s.data->setupAttachment;
        s.color      = s.data->color;
    }
}

void Skeleton::UpdateWorldTransform() {
    for (Bone& b : bones) {
        Affine2D local = Affine2D::TRS({b.pose.x, b.pose.y}, b.pose.rotation, {b.pose.scaleX, b.pose.scaleY});
        // A single pass is enough only if parents come before their children in the data; a child
        // placed earlier would be multiplied by its parent's matrix from the previous call.
        b.world        = b.data->parent < 0 ? local : bones[static_cast<size_t>(b.data->parent)].world * local;
    }
}

Affine2D Skeleton::AttachmentMatrix(const Slot& slot) const {
    const auto*     a    = slot.Attachment();
    const Affine2D& bone = bones[static_cast<size_t>(slot.data->bone)].world;
    // A slot showing nothing still gets a usable matrix, that of its bone.
    return a ? bone * a->LocalMatrix() : bone;
}

}  // namespace engine
