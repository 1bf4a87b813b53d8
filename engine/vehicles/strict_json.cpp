/*
 * Each typed read goes through get, which notes the key and looks it up; the read then checks type
 * and limits, and on a problem calls Fail and returns a fallback instead of throwing. Values are
 * therefore meaningless until ok() or result() has been checked. Nested objects get a child reader
 * that writes into the same error string, so one failure stops the reading of the whole tree.
 * Finish compares the object's keys with the noted ones and so has to come after the reads;
 * children have it run for them, while the outermost reader's owner must call it.
 */
#include "engine/vehicles/strict_json.h"

#include <algorithm>
#include <sstream>

namespace engine {
namespace {
std::string show(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
} // namespace

StrictObject::StrictObject(const nlohmann::json& j, std::string entry)
    : StrictObject(j, std::move(entry), nullptr) {}

// The JSON is held by reference and must outlive the reader. error_ points either at the parent's
// string or at this object's own ownError_, which a copied pointer would still refer to in the old
// object; hence no copying.
StrictObject::StrictObject(const nlohmann::json& j, std::string entry, std::string* error)
    : j_(j), entry_(std::move(entry)), error_(error ? error : &ownError_) {
    if (!j_.is_object()) Fail("must be an object");
}

Result<> StrictObject::result() const {
    if (ok()) return Ok();
    return engine::Fail(*error_);
}

// Later problems are dropped, so the message names the first cause. For the second entry of
// "wheels" in "van" it begins "van.wheels[1]: ".
void StrictObject::Fail(const std::string& what) {
    if (error_->empty()) *error_ = entry_ + ": " + what;
}

const nlohmann::json* StrictObject::get(const char* key) {
    // Noting the key here is what makes it known to Finish. has() does not note it, so a key that
    // is merely tested for still counts as unknown.
    read_.emplace_back(key);
    if (!ok() || !j_.is_object()) return nullptr;
    if (!j_.contains(key)) {
        Fail(std::string("missing \"") + key + "\"");
        return nullptr;
    }
    // The lookup above has to come first: on a const object, operator[] with a missing key is
    // undefined behaviour.
    return &j_[key];
}

// With minIncluded false, min itself is refused and yet remains the fallback: a limit of "more
// than 0" given 0 fails and returns 0.
float StrictObject::Number(const char* key, float min, float max, bool minIncluded) {
    const nlohmann::json* v = get(key);
    if (!v) return min;
    if (!v->is_number()) {
        Fail(std::string(key) + " must be a number");
        return min;
    }
    const float x = v->get<float>();
    const bool low = minIncluded ? x < min : x <= min;
    if (low || x > max) {
        Fail(std::string(key) + " must be " + (minIncluded ? "at least " : "more than ") + show(min) +
             " and at most " + show(max) + ", got " + show(x));
        return min;
    }
    return x;
}

int StrictObject::Integer(const char* key, int min, int max) {
    const nlohmann::json* v = get(key);
    if (!v) return min;
    // A number written as 3.0 is refused too, because the parser stores it as floating point.
    if (!v->is_number_integer() || v->get<int>() < min || v->get<int>() > max) {
        Fail(std::string(key) + " must be a whole number from " + std::to_string(min) + " to " +
             std::to_string(max));
        return min;
    }
    return v->get<int>();
}

bool StrictObject::Bool(const char* key) {
    const nlohmann::json* v = get(key);
    if (!v) return false;
    if (!v->is_boolean()) {
        Fail(std::string(key) + " must be true or false");
        return false;
    }
    return v->get<bool>();
}

glm::vec3 StrictObject::Vec3(const char* key) {
    const nlohmann::json* v = get(key);
    if (!v) return {};
    if (!v->is_array() || v->size() != 3 ||
        !std::all_of(v->begin(), v->end(), [](const auto& e) { return e.is_number(); })) {
        Fail(std::string(key) + " must be a list of 3 numbers");
        return {};
    }
    return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
}

std::vector<float> StrictObject::Numbers(const char* key, float min, float max, std::size_t minCount) {
    const nlohmann::json* v = get(key);
    std::vector<float> out;
    if (!v) return out;
    if (!v->is_array() || v->size() < minCount) {
        Fail(std::string(key) + " must be a list of at least " + std::to_string(minCount) + " numbers");
        return out;
    }
    for (const auto& e : *v) {
        if (!e.is_number() || e.get<float>() < min || e.get<float>() > max) {
            Fail(std::string(key) + " must hold numbers from " + show(min) + " to " + show(max));
            // Drops the numbers already gathered, so a caller gets the full list or an empty one.
            return {};
        }
        out.push_back(e.get<float>());
    }
    return out;
}

std::vector<glm::vec2> StrictObject::Pairs(const char* key, std::size_t minCount) {
    const nlohmann::json* v = get(key);
    std::vector<glm::vec2> out;
    if (!v) return out;
    auto isPair = [](const nlohmann::json& e) {
        // The array and size tests must stay in front: indexing a value that is not an array
        // throws.
        return e.is_array() && e.size() == 2 && e[0].is_number() && e[1].is_number() &&
               e[0].get<float>() >= 0 && e[1].get<float>() >= 0;
    };
    if (!v->is_array() || v->size() < minCount || !std::all_of(v->begin(), v->end(), isPair)) {
        Fail(std::string(key) + " must be a list of at least " + std::to_string(minCount) +
             " pairs [x, y] of numbers, 0 or more");
        return out;
    }
    for (const auto& e : *v)
        out.push_back({e[0].get<float>(), e[1].get<float>()});
    return out;
}

// A missing key is an error here as well, so an optional object needs a has() test before the
// call.
void StrictObject::Object(const char* key, const std::function<void(StrictObject&)>& read) {
    if (const nlohmann::json* v = get(key)) readNested(*v, entry_ + "." + key, read);
}

void StrictObject::readNested(const nlohmann::json& j, std::string entry,
                        const std::function<void(StrictObject&)>& read) {
    StrictObject child(j, std::move(entry), error_);
    // A value that is not an object has already failed in the constructor, so the callback does
    // not run on it.
    if (!child.ok()) return;
    read(child);
    child.Finish();
}

void StrictObject::Objects(const char* key, std::size_t minCount,
                           const std::function<void(StrictObject&)>& read) {
    const nlohmann::json* v = get(key);
    if (!v) return;
    if (!v->is_array() || v->size() < minCount) {
        Fail(std::string(key) + " must be a list of at least " + std::to_string(minCount));
        return;
    }
    for (std::size_t i = 0; i < v->size() && ok(); ++i)
        readNested((*v)[i], entry_ + "." + key + "[" + std::to_string(i) + "]", read);
}

void StrictObject::Finish() {
    if (!ok() || !j_.is_object()) return;
    // Keys come in alphabetical order, so of two unknown ones, "alpha" and "zeta", the first is
    // reported.
    for (const auto& [key, _] : j_.items())
        if (std::find(read_.begin(), read_.end(), key) == read_.end()) {
            Fail("unknown key \"" + key + "\"");
            return;
        }
}

} // namespace engine
