#pragma once
// The preview panel of the Maps tab: eighteen pictures stacked at one place
// (the seventeen maps and the placeholder i_unknown), of which at most one is
// visible, and the two text fields MapText and MapText2 under them.
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

struct PreviewPanel {
    struct Picture {
        std::string name;  // i_assimilation ... i_unknown: also the name of its JPEG resource
        HWND control = nullptr;
    };
    std::vector<Picture> pictures;
    HWND MapText = nullptr;
    HWND MapText2 = nullptr;
};

// Shows the picture, title and recommendation of the map listed as `label`,
// hiding the placeholder and every other picture. A label of no map leaves
// every picture hidden and the texts as they were.
void ShowMapPreview(const PreviewPanel& panel, std::string_view label);

// The JPEG resource `name` of `module` drawn into a bitmap of width x height
// pixels, or nullptr when it cannot be loaded. The caller deletes it.
HBITMAP RenderPreviewPicture(HMODULE module, const std::string& name, int width, int height);
