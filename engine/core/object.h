#pragma once

#include <memory>

namespace engine {

// Base of everything that lives in a world and can be referred to: scene objects and components.
// A reference (Ref) watches the life token; once the object is gone the reference reads as null.
class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<const void> lifeToken() const { return life_; }

  protected:
    // Called when the object is torn down so that references stop resolving before the memory goes.
    void endLife() { life_.reset(); }

  private:
    std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

} // namespace engine
