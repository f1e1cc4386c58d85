#pragma once
// How a scene load checks the assets its fields name: each kind of asset
// (as its field type's assetKind() says) may have a check, which the
// subsystem that plays or draws that kind registers. A check answers with
// what is wrong and what stands in for it, or nothing when the asset loads.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tb {

class AssetChecks {
public:
    using Check = std::function<std::string(const std::string& name)>;
    void add(std::string kind, Check check) { checks_[std::move(kind)] = std::move(check); }
    // Empty when the asset loads or its kind has no check.
    std::string problem(std::string_view kind, const std::string& name) const {
        auto it = checks_.find(kind);
        return it == checks_.end() ? std::string() : it->second(name);
    }

private:
    std::map<std::string, Check, std::less<>> checks_;
};

}  // namespace tb
