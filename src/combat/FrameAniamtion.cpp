/*
 * Plays a list of pictures on a sprite renderer or a UI image. `pause` selects between two
 * players: when it is false the ChangeBG routine steps through the frames, begun by OnEnable or
 * Play; when it is true Update does the stepping with `i` and `timeCache`. Both display through
 * Show. `clockwise` runs the list from its last picture to its first.
 */
#include "combat/FrameAniamtion.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "platform/ui/UiImage.h"

void FrameAniamtion::Register() { engine::ComponentRegistry::Add<FrameAniamtion>("FrameAniamtion"); }

void FrameAniamtion::Configure(const nlohmann::json& fields, const std::string& where) {
    engine::FieldBinder bind(fields, where);
    bind.Each("bg", [this](const engine::FieldValue& value, size_t) {
        const std::string     path  = value.As<std::string>();
        const engine::Sprite* frame = engine::RenderSystem::Assets().Textures().Load(path);
        if (!frame) value.Error("no such picture: " + path);
        bg.push_back(frame);
    });
    bind.Field("time", time).Above(0.0f, "a frame time");
    bind.Field("autoPlay", autoPlay);
    bind.Field("clockwise", clockwise);
    bind.Field("pause", pause);
    bind.Field("sprite", sprite);
    bind.Field("loop", loop);
    bind.Field("i", i);
    bind.Field("timeCache", timeCache);
    bind.Finish();
}

void FrameAniamtion::Show(int frame) {
    if (frame < 0 || frame >= Count()) return;
    shown                         = frame;
    const engine::Sprite* picture = bg[static_cast<size_t>(frame)];
    // `sprite` chooses the target component; if that component is absent no picture changes,
    // though `shown` does.
    if (sprite) {
        if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->sprite = picture;
    } else if (auto* image = GetComponent<engine::UiImage>()) {
        image->sprite = picture;
    }
}

void FrameAniamtion::OnEnable() {
    if (pause) {
        // Per-frame mode starts at its first frame in the playing direction.
        i         = clockwise ? Count() - 1 : 0;
        timeCache = 0;
        return;
    }
    if (autoPlay) StartCoroutine("ChangeBG", ChangeBG());
}

void FrameAniamtion::Play() {
    // With `autoPlay` the routine is OnEnable's to start, and with `pause` Update is in charge.
    if (pause || autoPlay) return;
    StartCoroutine("ChangeBG", ChangeBG());
}

void FrameAniamtion::Stop() { StopAllCoroutines(); }

engine::Routine FrameAniamtion::ChangeBG() {
    const int n = Count();
    if (n == 0) co_return;
    const int step  = clockwise ? -1 : 1;
    int       frame = clockwise ? n - 1 : 0;
    while (true) {
        Show(frame);
        co_await engine::WaitForSeconds(time);
        frame += step;
        if (frame < 0 || frame >= n) {
            // With four frames, playing runs 0, 1, 2, 3 and then 4 wraps to 0; clockwise it runs 3
            // to 0 and -1 wraps to 3. Without `loop` the routine ends on that starting frame.
            frame = clockwise ? n - 1 : 0;
            if (!loop) {
                Show(frame);
                co_return;
            }
        }
    }
}

void FrameAniamtion::Update() {
    if (!pause) return;
    const int n = Count();
    if (n == 0) return;
    if (!clockwise && i >= n) {
        // `i` stays past the end and the last picture remains on display, unlike ChangeBG, which
        // goes back to its starting frame.
        if (!loop) return;
        i = 0;
    } else if (clockwise && i < 0) {
        if (!loop) return;
        i = n - 1;
    }
    if (i < 0 || i >= n) i = clockwise ? n - 1 : 0;  // a frame count changed under it
    Show(i);
    // Unscaled time keeps this mode running while the game's time scale is 0.
    timeCache += engine::Time::UnscaledDeltaTime();
    if (timeCache >= time) {
        // The remainder is dropped, so one Update moves at most one picture: with `time` 0.1, a
        // 0.25 s frame still advances by one.
        timeCache = 0;
        i += clockwise ? -1 : 1;
    }
}
