#pragma once
// The run's shared pictures as the match's objects load and cut them: one name per file (its
// layout file name), the pieces cut to the layout's rectangles, and the shirt sheets named by
// the team table.
#include <string>

#include "framework/CBBShared.h"
#include "framework/CBlitbuf.h"
#include "framework/CWindowHandler.h"
#include "layout/Players.h"
#include "layout/Rect.h"
#include "layout/Shadow.h"
#include "platform/Paths.h"

// The run's stored picture of a file (by its game name), or null outside a run.
inline CBlitbuf* SharedPicture(const std::string& file) {
  return CWindowHandler::m_bbshared ? CWindowHandler::m_bbshared->LoadFile(file) : nullptr;
}

// The picture cut to a rectangle of its sheet's layout.
inline void CutTo(CBlitbuf& picture, const layout::Cut& c) { picture.CutOffSubBlitbuf(c.x, c.y, c.w, c.h); }
inline void CutTo(CBlitbuf& picture, const layout::Rect& r) { picture.CutOffSubBlitbuf(r.x1, r.y1, r.w(), r.h()); }

// The piece shares the sheet (when there is one) and is cut to c.
inline void ShareCut(const CBlitbuf* sheet, CBlitbuf& piece, const layout::Cut& c) {
  if (sheet) sheet->CloneRef(piece);
  CutTo(piece, c);
}

// The figures' shadow: one picture, drawn at half opacity under every player and keeper.
inline CBlitbuf* SharedShadow() {
  CBlitbuf* shadow = SharedPicture(layout::kShadowFile);
  if (shadow) shadow->SetBlitColor(1, 1, 1, 0.5f);
  return shadow;
}

// A country's shirt sheet by the file name its team table gives: loaded afresh under key when
// one is given (the match's two sides), else once under its own name. Null outside a run, when
// the file does not load, or for a name that would lead out of the players' folder.
inline CBlitbuf* LoadShirtSheet(const std::string& name, const char* key = nullptr) {
  CBBShared* store = CWindowHandler::m_bbshared;
  if (!store || !plat::isSafeDataName(name)) return nullptr;
  const std::string file = layout::kPlayerSheetFolder + name;
  return key ? store->LoadBlitbuf(key, file) : store->LoadFile(file);
}
