#pragma once
// The social-platform SDK. The game only initialises it at start-up; login,
// invitations and the rest stay switched off.
//
//   Runtime::Current().Service<SocialSdk>()->Initialize();
//
// Implementations swallow their own failures.
namespace engine {

class SocialSdk {
public:
    virtual ~SocialSdk()      = default;
    virtual void Initialize() = 0;
};

}  // namespace engine
