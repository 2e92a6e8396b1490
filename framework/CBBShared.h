#pragma once
#include <map>
#include <string>

class CBlitbuf;

// The pictures of one run by key (normally the file name): each file is loaded once, and
// every object shares the stored picture through its own CBlitbuf (CloneRef). A key is taken
// in its normal form (Key), so a game name and the full path of the same file are one entry.
class CBBShared {
 public:
  // The game name of a file below the resources folder ("data\\gfx\\ball.tga"), lower case with
  // backslashes; any other key only with its letters lowered and its slashes turned.
  static std::string Key(const std::string& name);

  CBBShared();
  ~CBBShared();
  CBBShared(const CBBShared&) = delete;
  CBBShared& operator=(const CBBShared&) = delete;

  // The stored picture of the file, loaded on the first request. *failed (when given) tells
  // whether this call failed to make a picture; a missing file is not a failure.
  CBlitbuf* LoadFile(const std::string& file, bool* failed = nullptr);
  // Loads file into a new buffer and stores it under key; on failure nothing is stored and
  // the result is null.
  CBlitbuf* LoadBlitbuf(const std::string& key, const std::string& file);
  // Stores blitbuf under key (the table owns it); a buffer stored there before is deleted.
  void AddBlitbuf(const std::string& key, CBlitbuf* blitbuf);
  // Stores an independent copy of source (its picture loaded again) under key.
  void CloneBlitbuf(const std::string& key, CBlitbuf* source);
  CBlitbuf* GetBlitbuf(const std::string& key) const;
  bool ExistBlitbuf(const std::string& key) const;

  std::map<std::string, CBlitbuf*> m_blitbufs;
  bool m_lastloadfailed;
};
