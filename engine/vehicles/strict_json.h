#pragma once

#include "engine/core/result.h"

#include <functional>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// Reads one entry of a content file strictly: every key must be known, every value present and
// possible. The first problem is kept as "ENTRY: what is wrong" (a nested object's too); later reads
// do nothing.
class StrictObject {
  public:
    StrictObject(const nlohmann::json& j, std::string entry);
    StrictObject(const StrictObject&) = delete;
    StrictObject& operator=(const StrictObject&) = delete;

    bool ok() const { return error_->empty(); }
    // Success, or the first problem.
    Result<> result() const;
    const std::string& entry() const { return entry_; }

    float Number(const char* key, float min, float max, bool minIncluded = true);
    int Integer(const char* key, int min, int max);
    bool Bool(const char* key);
    glm::vec3 Vec3(const char* key);
    std::vector<float> Numbers(const char* key, float min, float max, std::size_t minCount);
    // A list of [x, y] pairs, both numbers at least 0.
    std::vector<glm::vec2> Pairs(const char* key, std::size_t minCount);
    // An object or a list of objects, each read by `read`.
    void Object(const char* key, const std::function<void(StrictObject&)>& read);
    void Objects(const char* key, std::size_t minCount, const std::function<void(StrictObject&)>& read);
    bool has(const char* key) const { return j_.is_object() && j_.contains(key); }

    // Reports the first key that none of the reads above asked for.
    void Finish();
    void Fail(const std::string& what);

  private:
    // A nested object, whose problems are its parent's.
    StrictObject(const nlohmann::json& j, std::string entry, std::string* error);
    const nlohmann::json* get(const char* key);
    void readNested(const nlohmann::json& j, std::string entry, const std::function<void(StrictObject&)>& read);

    const nlohmann::json& j_;
    std::string entry_;
    std::string ownError_;
    std::string* error_;
    std::vector<std::string> read_;
};

} // namespace engine
