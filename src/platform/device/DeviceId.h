#pragma once
// The device's unique identifier: 32 lowercase hex digits, made once from
// /dev/urandom and kept in the file "device-id" in the user data folder, beside
// the save file but outside its keys, so deleting every saved key keeps it.
//
//   DeviceId id(dataFolder);
//   analytics.SetDevice(id.Value());
//
// A file that does not hold a valid id is reported as a warning and replaced. If
// the file cannot be written, the id is logged as an error and lasts this run only.
#include <filesystem>
#include <string>

namespace engine {

class DeviceId {
public:
    static constexpr const char* FileName = "device-id";

    explicit DeviceId(const std::filesystem::path& dataFolder);

    const std::string& Value() const { return value; }

private:
    std::string value;
};

}  // namespace engine
