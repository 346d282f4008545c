#pragma once
// Fetches a whole file over frames, like a web request for a local file. Takes a
// plain path ("/data/Level.json") or a file address ("file:///data/Level.json",
// percent-escapes decoded). A request is never done on the frame it was started:
// it completes at the first PumpFrame() after Start(), which the frame loop calls
// once at the end of every frame.
//
//   auto request = FileRequest::Start("file://" + data.PathOf("Level.json").string());
//   // a routine awaits it as an AsyncOperation, or polls request->IsDone() on later frames
//   if (!request->error.empty()) Debug::LogError(request->error);
//   else Use(request->text);
//
// A request whose last owner let go before the pump is dropped unread.
#include "platform/io/AsyncOperation.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class FileRequest final : public AsyncOperation {
public:
    static std::shared_ptr<FileRequest> Start(std::string_view urlOrPath);
    // Completes every request started before this call. Called by the frame loop only.
    static void   PumpFrame();
    static size_t PendingCount();

    bool               IsDone() const override { return done; }
    const std::string& Url() const { return url; }

    // Filled when done: the file's text, or an error naming the file (text then empty).
    std::string text;
    std::string error;

private:
    explicit FileRequest(std::string url);
    void Complete();

    std::string url;
    bool        done = false;
};

}  // namespace engine
