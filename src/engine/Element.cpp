#include "engine/Element.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Skeleton.h"
#include "engine/Tween.h"

namespace platform {

// ---- Behaviour ----

Behaviour::~Behaviour() {
    StopAllCoroutines();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    // A destroyed owner's routines would outlive it: they never start.
    if (element_ != nullptr && element_->destroyed()) return {};
    if (routines_.size() >= 16) {
        auto& engine = Engine::current();
        std::erase_if(routines_, [&](RoutineHandle h) { return !engine.running(h); });
    }
    RoutineHandle h = Engine::current().start(std::move(routine), this);
    if (Engine::current().running(h)) routines_.push_back(h);
    return h;
}

void Behaviour::StopCoroutine(RoutineHandle& handle) {
    if (handle) {
        if (auto* engine = Engine::currentOrNull()) engine->stop(handle);
    }
    handle = {};
}

void Behaviour::StopAllCoroutines() {
    auto* engine = Engine::currentOrNull();
    auto handles = std::move(routines_);
    routines_.clear();
    if (engine == nullptr) return;
    for (auto h : handles)
        engine->stop(h);
}

std::size_t Behaviour::runningRoutines() const {
    auto* engine = Engine::currentOrNull();
    if (engine == nullptr) return 0;
    return static_cast<std::size_t>(std::count_if(
        routines_.begin(), routines_.end(), [&](RoutineHandle h) { return engine->running(h); }));
}

namespace {
Routine repeatRoutine(std::function<void()> fn, double delay, double interval) {
    // Calls are due at fixed times from the start: late frames do not push later calls back.
    const double start = Engine::current().time() + delay;
    co_await waitSeconds(delay);
    for (std::int64_t n = 1;; ++n) {
        fn();
        co_await waitSeconds(start + static_cast<double>(n) * interval - Engine::current().time());
    }
}
}  // namespace

RoutineHandle Behaviour::InvokeRepeating(std::function<void()> fn, double delay, double interval) {
    return StartCoroutine(repeatRoutine(std::move(fn), delay, interval));
}

// ---- Element ----

Element::Element(std::string elementName) : name(std::move(elementName)) {}

Element::~Element() {
    // Behaviours go first so their routines stop before any child disappears.
    behaviours_.clear();
    if (auto* engine = Engine::currentOrNull()) {
        if (skeleton) engine->skeletons().forget(*skeleton);
        engine->tweens().killTarget(*this);
    }
}

Label& Element::addLabel(std::string text) {
    label = std::make_unique<Label>();
    label->text = std::move(text);
    return *label;
}
Picture& Element::addPicture(std::string sprite) {
    picture = std::make_unique<Picture>();
    picture->sprite = std::move(sprite);
    return *picture;
}
Button& Element::addButton() {
    return *(button = std::make_unique<Button>());
}
Slider& Element::addSlider() {
    return *(slider = std::make_unique<Slider>());
}
InputField& Element::addInput() {
    return *(input = std::make_unique<InputField>());
}
SkeletonAnimation& Element::addSkeleton() {
    return *(skeleton = std::make_unique<SkeletonAnimation>(*this));
}

bool Element::activeInHierarchy() const {
    for (const Element* e = this; e != nullptr; e = e->parent_)
        if (!e->active_) return false;
    return !destroyed_;
}

Element& Element::addChild(std::string childName) {
    auto child = std::make_unique<Element>(std::move(childName));
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

std::unique_ptr<Element> Element::detach() {
    if (parent_ == nullptr) return nullptr;
    auto& siblings = parent_->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    std::unique_ptr<Element> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void Element::setParent(Element& newParent, bool keepWorldPosition) {
    const Vec2 world = worldPosition();
    auto self = detach();
    if (!self) return;  // the root and detached copies have no place to move from
    parent_ = &newParent;
    newParent.children_.push_back(std::move(self));
    if (keepWorldPosition) setWorldPosition(world);
}

std::size_t Element::siblingIndex() const {
    if (parent_ == nullptr) return 0;
    auto& s = parent_->children_;
    return static_cast<std::size_t>(
        std::find_if(s.begin(), s.end(), [this](auto& c) { return c.get() == this; }) - s.begin());
}

void Element::setSiblingIndex(std::size_t index) {
    if (parent_ == nullptr) return;
    auto& s = parent_->children_;
    const std::size_t from = siblingIndex();
    index = std::min(index, s.size() - 1);
    if (from == index) return;
    auto self = std::move(s[from]);
    s.erase(s.begin() + static_cast<std::ptrdiff_t>(from));
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void Element::setAsLastSibling() {
    if (parent_ != nullptr) setSiblingIndex(parent_->children_.size() - 1);
}

Element* Element::find(std::string_view descendantName) const {
    for (auto& c : children_) {
        if (c->name == descendantName) return c.get();
        if (Element* e = c->find(descendantName)) return e;
    }
    return nullptr;
}

Element* Element::findPath(std::string_view path) const {
    const Element* e = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Element* next = nullptr;
        for (const auto& c : e->children_)
            if (c->name == name) next = c.get();
        if (next == nullptr) return nullptr;
        e = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Element*>(e);
}

Vec2 Element::worldScale() const {
    Vec2 s = scale;
    for (const Element* p = parent_; p != nullptr; p = p->parent_)
        s = s * p->scale;
    return s;
}

float Element::worldRotation() const {
    float r = rotation;
    for (const Element* p = parent_; p != nullptr; p = p->parent_)
        r += p->rotation;
    return r;
}

Element::WorldFrame Element::worldFrame() const {
    if (parent_ == nullptr) return {localPosition, scale, rotation};
    // One walk up the tree: each level placed by the frame above it.
    const WorldFrame up = parent_->worldFrame();
    return {up.position + rotated(localPosition * up.scale, up.rotation), scale * up.scale,
            rotation + up.rotation};
}

Vec2 Element::worldPosition() const {
    if (parent_ == nullptr) return localPosition;
    const WorldFrame up = parent_->worldFrame();
    return up.position + rotated(localPosition * up.scale, up.rotation);
}

Vec2 Element::toLocal(Vec2 world) const {
    const WorldFrame f = worldFrame();
    const Vec2 rel = rotated(world - f.position, -f.rotation);
    return {f.scale.x != 0 ? rel.x / f.scale.x : 0.0f, f.scale.y != 0 ? rel.y / f.scale.y : 0.0f};
}

void Element::setWorldPosition(Vec2 world) {
    localPosition = parent_ == nullptr ? world : parent_->toLocal(world);
}

void Element::attach(std::unique_ptr<Behaviour> behaviour) {
    behaviour->element_ = this;
    behaviours_.push_back(std::move(behaviour));
}

namespace {
// Pairs every element of `original` with its copy, in the same tree order.
void pairUp(const Element& original, Element& copy,
            std::vector<std::pair<const Element*, Element*>>& out) {
    out.emplace_back(&original, &copy);
    for (std::size_t i = 0; i < original.childCount(); ++i)
        pairUp(*original.child(i), *copy.child(i), out);
}
}  // namespace

std::unique_ptr<Element> Element::cloneTree() const {
    auto copy = copyTree();
    // A slider knob inside the copied tree is the copy's own knob.
    std::vector<std::pair<const Element*, Element*>> pairs;
    pairUp(*this, *copy, pairs);
    for (auto& [from, to] : pairs) {
        if (!to->slider || to->slider->handle == nullptr) continue;
        for (auto& [o, c] : pairs)
            if (o == to->slider->handle) to->slider->handle = c;
    }
    return copy;
}

std::unique_ptr<Element> Element::copyTree() const {
    auto copy = std::make_unique<Element>(name);
    copy->tag = tag;
    copy->localPosition = localPosition;
    copy->scale = scale;
    copy->rotation = rotation;
    copy->size = size;
    copy->active_ = active_;
    // Listeners are bound to the original's objects: the copy's behaviours wire their own.
    if (label) copy->label = std::make_unique<Label>(*label);
    if (picture) copy->picture = std::make_unique<Picture>(*picture);
    if (button) {
        copy->button = std::make_unique<Button>(*button);
        copy->button->onClick.clear();
    }
    if (slider) {
        copy->slider = std::make_unique<Slider>(*slider);
        copy->slider->onValueChanged.clear();
    }
    if (input) {
        copy->input = std::make_unique<InputField>(*input);
        copy->input->onValueChanged.clear();
        copy->input->onEndEdit.clear();
    }
    if (skeleton) {
        copy->skeleton = std::make_unique<SkeletonAnimation>(*copy);
        copy->skeleton->setData(skeleton->data());
    }
    for (auto& b : behaviours_)
        if (auto c = b->clone()) copy->attach(std::move(c));
    for (auto& child : children_) {
        auto c = child->copyTree();
        c->parent_ = copy.get();
        copy->children_.push_back(std::move(c));
    }
    return copy;
}

void Element::collectInstantiated(std::vector<Behaviour*>& out) {
    for (auto& b : behaviours_)
        out.push_back(b.get());
    for (auto& c : children_)
        c->collectInstantiated(out);
}

void Element::markDestroyed() {
    destroyed_ = true;
    for (auto& b : behaviours_)
        b->StopAllCoroutines();
    if (auto* engine = Engine::currentOrNull()) {
        if (skeleton) engine->skeletons().forget(*skeleton);
        engine->tweens().killTarget(*this);
    }
    for (auto& c : children_)
        c->markDestroyed();
}

Element& instantiate(const Element& original, Element& parent) {
    auto copy = original.cloneTree();
    Element& ref = *copy;
    copy->parent_ = &parent;
    parent.children_.push_back(std::move(copy));
    std::vector<Behaviour*> behaviours;
    ref.collectInstantiated(behaviours);
    for (auto* b : behaviours)
        b->onInstantiated();
    return ref;
}

void destroy(Element& element) {
    if (element.destroyed_) return;
    element.markDestroyed();
    auto self = element.detach();
    if (!self) return;  // not in a tree: its owner releases it
    if (auto* engine = Engine::currentOrNull()) engine->bury(std::move(self));
}

void findAllByTag(const Element& root, std::string_view tag, std::vector<Element*>& out) {
    if (root.tag == tag) out.push_back(const_cast<Element*>(&root));
    for (auto& c : root.children())
        findAllByTag(*c, tag, out);
}

std::vector<Element*> findAllByTag(const Element& root, std::string_view tag) {
    std::vector<Element*> out;
    findAllByTag(root, tag, out);
    return out;
}

std::size_t countChildrenWithTag(const Element& parent, std::string_view tag) {
    return static_cast<std::size_t>(std::count_if(parent.children().begin(),
                                                  parent.children().end(),
                                                  [&](auto& c) { return c->tag == tag; }));
}

bool press(Element& element) {
    if (!element.activeInHierarchy() || !element.button || !element.button->enabled ||
        !element.button->interactable)
        return false;
    if (auto* engine = Engine::currentOrNull()) engine->requestFrame();
    element.button->invoke();
    return true;
}

}  // namespace platform
