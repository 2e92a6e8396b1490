#pragma once
// The players' and keepers' shadow (data\gfx\shadow.tga), used whole.
namespace layout {

constexpr const char* kShadowFile = "data\\gfx\\shadow.tga";
constexpr int kShadowW = 26, kShadowH = 20;

}  // namespace layout
