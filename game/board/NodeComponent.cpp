/*
 * Keeps the shared state of whatever stands on the board: the definition pointer, an identity and
 * a cell index, set through calls that return the object for chaining. The position is not stored
 * here but lives in the transform; without one, writes are dropped and reads give the zero vector.
 */
#include "game/board/NodeComponent.h"

#include "engine/scene/GameObject.h"

NodeComponent* NodeComponent::Init(const ItemNodeData* itemNodeData) {
    _ItemNodeData = itemNodeData;
    // The component's own id stands in when it has no scene object.
    _IndexId = gameObject() != nullptr ? gameObject()->GetInstanceID() : GetInstanceID();
    return this;
}

NodeComponent* NodeComponent::TouchBusy() {
    return this;
}

NodeComponent* NodeComponent::SetEnable() {
    return this;
}

NodeComponent* NodeComponent::SetPosition(Engine::Vector3 position) {
    if (Engine::Transform* own = transform())
        own->SetPosition(position);
    return this;
}

NodeComponent* NodeComponent::SetDisable() {
    return this;
}

NodeComponent* NodeComponent::SetBusy(bool isBusy) {
    (void)isBusy;
    return this;
}

bool NodeComponent::IsBusy() const {
    return true;
}

Engine::Vector3 NodeComponent::GetPosition() const {
    const Engine::Transform* own = transform();
    return own != nullptr ? own->position() : Engine::Vector3{};
}

NodeComponent* NodeComponent::SetIndex(std::int32_t xColumn, std::int32_t yRow) {
    _XColumn = xColumn;
    _YRow = yRow;
    return this;
}

std::int32_t NodeComponent::GetLevel() const {
    return _ItemNodeData != nullptr ? _ItemNodeData->Level : -1;
}

std::int32_t NodeComponent::GetExp() const {
    return _ItemNodeData != nullptr ? _ItemNodeData->Exp : 0;
}
