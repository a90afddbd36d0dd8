#pragma once
// The scene: a tree of elements. Children are ordered; "putting" an element on another appends it
// as the last child, which is how squares keep their occupants in order.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Controls.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace platform {

class Element;
class SkeletonAnimation;

// Game code tied to an element. Owns the routines it starts: they stop when it is destroyed.
class Behaviour {
  public:
    Behaviour() = default;
    Behaviour(const Behaviour&) {}  // a copy gets its own routines and element
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour();

    Element& element() const { return *element_; }

    // Runs `routine` at once up to its first wait. A destroyed element's behaviours start none.
    RoutineHandle StartCoroutine(Routine routine);
    // Stops the routine if it is still running and clears the handle.
    void StopCoroutine(RoutineHandle& handle);
    void StopAllCoroutines();
    // Calls `fn` after `delay` seconds, then every `interval` seconds (at most once a frame),
    // until cancelled.
    RoutineHandle InvokeRepeating(std::function<void()> fn, double delay, double interval);
    void CancelInvoke(RoutineHandle& handle) { StopCoroutine(handle); }
    std::size_t runningRoutines() const;

    // Copies the behaviour for `instantiate`; behaviours that are never on a template return null.
    virtual std::unique_ptr<Behaviour> clone() const { return nullptr; }
    // Called on the copy once the whole copied tree exists, to wire its own controls.
    virtual void onInstantiated() {}

  private:
    friend class Element;
    Element* element_ = nullptr;
    std::vector<RoutineHandle> routines_;
};

// Helper giving a behaviour a copying `clone()`.
template <class Derived>
class Cloneable : public Behaviour {
  public:
    std::unique_ptr<Behaviour> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

class Element {
  public:
    explicit Element(std::string name = {});
    ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    std::string name;
    std::string tag;
    Vec2 localPosition;
    Vec2 scale{1.0f, 1.0f};
    float rotation = 0.0f;  // degrees, counter-clockwise about the screen axis
    Vec2 size{100.0f, 100.0f};

    std::unique_ptr<Label> label;
    std::unique_ptr<Picture> picture;
    std::unique_ptr<Button> button;
    std::unique_ptr<Slider> slider;
    std::unique_ptr<InputField> input;
    std::unique_ptr<SkeletonAnimation> skeleton;

    Label& addLabel(std::string text = {});
    Picture& addPicture(std::string sprite = {});
    Button& addButton();
    Slider& addSlider();
    InputField& addInput();
    SkeletonAnimation& addSkeleton();

    bool activeSelf() const { return active_; }
    void setActive(bool active) { active_ = active; }
    bool activeInHierarchy() const;
    bool destroyed() const { return destroyed_; }

    Element* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    Element* child(std::size_t i) const {
        return i < children_.size() ? children_[i].get() : nullptr;
    }
    const std::vector<std::unique_ptr<Element>>& children() const { return children_; }

    Element& addChild(std::string childName = {});
    // Moves this element to the end of `newParent`'s children, keeping its world position.
    void setParent(Element& newParent, bool keepWorldPosition = true);
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    void setAsLastSibling();
    // First descendant with this name (depth first), or null.
    Element* find(std::string_view descendantName) const;
    // The element reached by a path of child names, such as "Settings/Content/CloseButton"
    // (the last child of a name wins), or null.
    Element* findPath(std::string_view path) const;

    // Where the element's origin sits in the world, and the scale and turn its children inherit
    // (scales multiply and turns add from the root down).
    struct WorldFrame {
        Vec2 position;
        Vec2 scale;
        float rotation;
    };
    WorldFrame worldFrame() const;
    Vec2 worldPosition() const;
    void setWorldPosition(Vec2 world);
    Vec2 worldScale() const;
    float worldRotation() const;
    Vec2 toLocal(Vec2 world) const;  // a world point in this element's local frame

    template <class T, class... Args>
    T& addBehaviour(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        auto b = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *b;
        attach(std::move(b));
        return ref;
    }
    template <class T>
    T* behaviour() const {
        for (auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }

    // Deep copy of this element, its parts, behaviours (those that clone) and children, not yet
    // in the scene. Control listeners are not copied; a slider knob inside the tree is remapped.
    std::unique_ptr<Element> cloneTree() const;

  private:
    friend void destroy(Element& element);
    friend Element& instantiate(const Element& original, Element& parent);
    friend class Engine;
    void attach(std::unique_ptr<Behaviour> behaviour);
    std::unique_ptr<Element> copyTree() const;
    std::unique_ptr<Element> detach();
    void markDestroyed();
    void collectInstantiated(std::vector<Behaviour*>& out);

    bool active_ = true;
    bool destroyed_ = false;
    Element* parent_ = nullptr;
    std::vector<std::unique_ptr<Element>> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

// Copies `original` under `parent` (as its last child) and lets the copy's behaviours wire up.
Element& instantiate(const Element& original, Element& parent);
// Takes the element out of the scene now and stops its routines and tweens; the memory is
// released at the end of the frame, so code running on it may finish its step.
void destroy(Element& element);
// Every element below `root` (and root itself) carrying `tag`, in tree order.
std::vector<Element*> findAllByTag(const Element& root, std::string_view tag);
void findAllByTag(const Element& root, std::string_view tag, std::vector<Element*>& out);
// How many children of `parent` carry `tag`.
std::size_t countChildrenWithTag(const Element& parent, std::string_view tag);
// A press as a person gives it: only an active, enabled and interactable button reacts.
bool press(Element& element);

}  // namespace platform
