#pragma once
// A scene file read and expanded (templates instanced), before any object
// exists. Objects are in file order; a parent always comes before its children.
#include "platform/core/data.h"

#include <glm/vec3.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

struct ComponentDesc {
    std::string type;
    std::vector<std::pair<std::string, DataValue>> fields;
    int line = 0;
    // An instance's root object is the instance's, but its components were
    // written in the template: their file, and the fields the instance's
    // `set` wrote, so an error names the file that holds the line.
    std::string file;
    std::vector<std::string> setByInstance;
};

struct ObjectDesc {
    std::string name;
    int parent = -1;   // index into SceneDesc::objects, -1 for a root
    std::string path;  // "Canvas/Pause Button"
    std::string tag = "Untagged";
    bool active = true;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // euler degrees
    glm::vec3 scale{1.0f};
    std::vector<ComponentDesc> components;
    std::string file;  // where it was written (a template's file for instanced parts)
    int line = 0;
};

struct SceneDesc {
    std::vector<ObjectDesc> objects;         // appended through add() only, which keeps the index by path
    std::vector<std::string> templateFiles;  // every template file read for it, once each
    // Appends an object whose path no object has yet; returns its index.
    int add(ObjectDesc object);
    int find(std::string_view path) const;  // index of the object at that path, -1 when none

private:
    // Every parent, duplicate and reference lookup goes by path; a level has
    // hundreds of objects, so a scan for each was most of the reading time.
    std::map<std::string, int, std::less<>> byPath_;
};

}  // namespace tb
