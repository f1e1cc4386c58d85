#pragma once
// The two stand-in ad networks, owned by the engine so they outlive scenes.
namespace tb {

class AdNetworks {
public:
    virtual ~AdNetworks() = default;
};

}  // namespace tb
