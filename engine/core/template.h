#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"

namespace engine {

class Engine;
class Object;

/// A template object: a builder that creates an object tree with its fields
/// wired. Each copy is a fresh call of the builder.
class Template {
public:
    using Builder = std::function<Object&(Engine&)>;

    Template() = default;
    Template(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

    /// Builds a copy and puts its root at the given world position and
    /// rotation; the copy's behaviours wake once the whole tree is wired.
    Object& instantiate(Engine& engine, const Vec3& position, const Quat& rotation = Quat(1, 0, 0, 0)) const;

    const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(builder_); }

private:
    std::string name_;
    Builder builder_;
};

}  // namespace engine
