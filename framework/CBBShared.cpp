/*
 * Keeps one picture per normalized key and owns them all until they are replaced or the table is
 * destroyed. Storing and lookup both go through Key, so different spellings of a name meet in one
 * entry.
 */
#include "framework/CBBShared.h"

#include <cctype>

#include "engine/KMiscTools.h"
#include "framework/CBlitbuf.h"

CBBShared::CBBShared() : m_lastloadfailed(false) {}

std::string CBBShared::Key(const std::string& name) {
  const std::string folder = KMiscTools::makeFilePath("");  // the resources folder and a slash
  std::string key = name.compare(0, folder.size(), folder) == 0 ? name.substr(folder.size()) : name;
  // Makes data/gfx/Ball.tga into data\gfx\ball.tga; the cast is needed because tolower is
  // undefined for negative char values.
  for (char& c : key) c = c == '/' ? '\\' : char(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

CBBShared::~CBBShared() {
  for (auto& entry : m_blitbufs) delete entry.second;
  m_blitbufs.clear();
}

// A failed load stores nothing, so the result is null and the next request tries the file again.
CBlitbuf* CBBShared::LoadFile(const std::string& file, bool* failed) {
  bool thisFailed = false;
  if (!ExistBlitbuf(file)) {
    m_lastloadfailed = false;
    LoadBlitbuf(file, file);
    thisFailed = m_lastloadfailed;
  }
  if (failed) *failed = thisFailed;
  return GetBlitbuf(file);
}

CBlitbuf* CBBShared::LoadBlitbuf(const std::string& key, const std::string& file) {
  auto* blitbuf = new CBlitbuf;
  m_lastloadfailed = !blitbuf->Load(file);
  if (m_lastloadfailed) {
    delete blitbuf;
    return nullptr;
  }
  AddBlitbuf(key, blitbuf);
  return blitbuf;
}

void CBBShared::AddBlitbuf(const std::string& key, CBlitbuf* blitbuf) {
  CBlitbuf*& slot = m_blitbufs[Key(key)];
  // Storing the same buffer again must not delete it. Replacing it with another leaves pointers
  // handed out earlier for this key dangling.
  if (slot != blitbuf) delete slot;
  slot = blitbuf;
}

void CBBShared::CloneBlitbuf(const std::string& key, CBlitbuf* source) {
  if (!source) return;
  auto* blitbuf = new CBlitbuf;
  source->Clone(*blitbuf);
  AddBlitbuf(key, blitbuf);
}

CBlitbuf* CBBShared::GetBlitbuf(const std::string& key) const {
  auto it = m_blitbufs.find(Key(key));
  return it == m_blitbufs.end() ? nullptr : it->second;
}

bool CBBShared::ExistBlitbuf(const std::string& key) const { return m_blitbufs.count(Key(key)) != 0; }
