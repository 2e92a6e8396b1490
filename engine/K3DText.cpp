// The two text model formats and the scanning they share. Every scan stops at the end of the
// text; counts that the file could not hold, missing records and faces naming vertices that do
// not exist refuse the file.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/K3D.h"
#include "engine/KMiscTools.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace {

const int32_t kTokenLimit = 259;  // number tokens and counts are read through 260-byte buffers
const int32_t kNameLimit = 511;   // quoted names through a 512-byte buffer

// The line format's mesh header: a mesh named object with flags 0 and material 0.
const char kMkHeader[] = "object\" 0 0";

bool startsNumber(char c) { return c == '-' || std::isdigit(static_cast<unsigned char>(c)); }
bool inNumber(char c) { return c == '.' || startsNumber(c); }

int32_t toLong(const char* digits) {
  errno = 0;
  const long v = std::strtol(digits, nullptr, 10);
  return int32_t(std::clamp<long>(v, INT32_MIN, INT32_MAX));
}

const char kNoVertices[] = "No Vertices";
const char kNoFaces[] = "No faces in this asc";

// True when the count is at least 1; otherwise alerts.
bool counted(int32_t count, const char* alert) {
  if (count >= 1) return true;
  KMiscTools::messageBox(alert, nullptr);
  return false;
}

std::string decimal(int32_t i) { return std::to_string(i); }

}  // namespace

bool K3D::openText(const char* path, std::vector<char>& text) {
  freeModel();
  std::vector<unsigned char> bytes;
  if (!path || !plat::readWholeFile(plat::resolvePath(path), bytes, size_t(1) << 30)) {
    KMiscTools::messageBox("File not found", path);
    return false;
  }
  text.assign(bytes.begin(), bytes.end());
  text.push_back('\0');
  return true;
}

// ---- scanning ----

int32_t K3D::findChunk(const char* keyword, const char* text, int32_t start, int32_t end) {
  const int32_t n = int32_t(std::strlen(keyword));
  if (end == n) {
    KMiscTools::messageBox("Missing chunk", keyword);
    return -1;
  }
  if (start < 0) return -1;
  for (int32_t p = start; p <= end - n - 1; ++p)
    if (std::memcmp(text + p, keyword, size_t(n)) == 0) return p;
  return -1;
}

namespace {
// The number token from position: [first, last) with first at the first '-' or digit.
// False when the text ends first, the token reaches the end or is longer than the limit.
bool numberToken(const char* text, int32_t position, int32_t end, char* buf, int32_t& last) {
  if (position < 0) return false;
  int32_t first = position;
  while (first < end && !startsNumber(text[first])) ++first;
  if (first >= end) return false;
  last = first;
  while (last < end && inNumber(text[last])) ++last;
  if (last >= end || last - first > kTokenLimit) return false;
  std::memcpy(buf, text + first, size_t(last - first));
  buf[last - first] = '\0';
  return true;
}
}  // namespace

int32_t K3D::extractNextLongValue(const char* text, int32_t position, int32_t end, int32_t* out) {
  char buf[kTokenLimit + 1];
  int32_t last = 0;
  if (!numberToken(text, position, end, buf, last)) return -1;
  *out = toLong(buf);
  return last;
}

int32_t K3D::extractNextFloatValue(const char* text, int32_t position, int32_t end, float* out) {
  char buf[kTokenLimit + 1];
  int32_t last = 0;
  if (!numberToken(text, position, end, buf, last)) return -1;
  *out = float(std::atof(buf));
  return last;
}

int32_t K3D::extractLongValue(const char* keyword, const char* text, int32_t start, int32_t end) {
  const int32_t k = findChunk(keyword, text, start, end);
  if (k < 0) return -1;
  int32_t p = k + int32_t(std::strlen(keyword));
  while (p < end && !startsNumber(text[p])) ++p;
  if (p >= end) return -1;
  int32_t blank = findChunk(" ", text, p, end);
  if (blank < 0) blank = end;
  // The count runs to the next blank and is cut at the first line end.
  int32_t last = p;
  while (last < blank && last - p <= kTokenLimit && text[last] != '\n' && text[last] != '\r') ++last;
  if (last - p > kTokenLimit) return -1;
  const std::string count(text + p, size_t(last - p));
  return count.empty() ? 0 : toLong(count.c_str());
}

void K3D::extractString(const char* text, int32_t start, int32_t end, char* out, int32_t outSize) {
  if (!out || outSize < 1) return;
  out[0] = '\0';
  const int32_t k = findChunk("*BITMAP", text, start, end);
  const int32_t open = k < 0 ? -1 : findChunk("\"", text, k, end);
  const int32_t close = open < 0 ? -1 : findChunk("\"", text, open + 1, end);
  if (close < 0) return;
  const int32_t n = std::min({close - open - 1, outSize - 1, kNameLimit});
  std::memcpy(out, text + open + 1, size_t(n));
  out[n] = '\0';
}

// ---- the keyword format ----

namespace {
// Reads `count` numbers after record `index`'s keyword and index, from *from on. False when the
// record or a number is missing.
template <class T, class Read>
bool readRecord(const char* keyword, int32_t index, const char* text, int32_t end, int32_t& from, T* values, int count,
                Read read) {
  const int32_t q = K3D::findChunk(keyword, text, from, end);
  const std::string digits = decimal(index);
  const int32_t r = q < 0 ? -1 : K3D::findChunk(digits.c_str(), text, q, end);
  // The values follow the index's digits.
  int32_t p = r < 0 ? -1 : r + int32_t(digits.size());
  for (int i = 0; i < count && p >= 0; ++i) p = read(text, p, end, &values[i]);
  if (p < 0) return false;
  from = p;
  return true;
}
}  // namespace

bool K3D::load(const char* path, float scaleFactor, bool loadTexture) {
  std::vector<char> file;
  if (!openText(path, file)) return false;
  const char* text = file.data();
  const int32_t end = int32_t(file.size() - 1);

  const int32_t vertexTotal = extractLongValue("*MESH_NUMVERTEX", text, 0, end);
  if (!counted(vertexTotal, kNoVertices)) return false;
  const int32_t faceTotal = extractLongValue("*MESH_NUMFACES ", text, 0, end);
  if (!counted(faceTotal, kNoFaces)) return false;
  // Every record takes at least its keyword's bytes.
  if (vertexTotal > end / 13 || faceTotal > end / 10) return refuse(path);
  allocate(vertexTotal, faceTotal);

  int32_t p = findChunk("*MESH_VERTEX_LIST", text, 0, end);
  for (int32_t i = 0; i < vertexCount; ++i) {
    float xyz[3];
    if (!readRecord("*MESH_VERTEX ", i, text, end, p, xyz, 3, extractNextFloatValue)) return refuse(path);
    sMeshVertex& v = vertices[size_t(i)];
    v.x = xyz[0] * scaleFactor;
    v.y = xyz[1] * scaleFactor;
    v.z = xyz[2] * scaleFactor;
  }
  centerObject();

  int32_t f = findChunk("*MESH_FACE_LIST", text, p, end);
  if (f < 0) {
    KMiscTools::messageBox("no faces node found! (*MESH_FACE_LIST)", nullptr);
    freeModel();
    return false;
  }
  for (int32_t j = 0; j < faceCount; ++j) {
    int32_t abc[3];
    if (!readRecord("*MESH_FACE", j, text, end, f, abc, 3, extractNextLongValue)) return refuse(path);
    sMeshFace& face = faces[size_t(j)];
    face.a = uint32_t(abc[0]);
    face.b = uint32_t(abc[1]);
    face.c = uint32_t(abc[2]);
  }
  if (!checkFaceIndices(path)) return false;
  computeFaceNormals();
  makeGouraud();

  char name[300];
  extractString(text, 0, end, name, sizeof name);
  if (name[0] && loadTexture) loadTextureBeside(path, name);
  extractTextureTable(text, end);
  return true;
}

void K3D::extractTextureTable(const char* text, int32_t end) {
  const int32_t n = extractLongValue("*MESH_NUMTVERTEX", text, 0, end);
  if (n < 1 || n > end / 11) return;
  struct UV {
    float u = 0, v = 0;
  };
  std::vector<UV> table(static_cast<size_t>(n));
  int32_t p = findChunk("*MESH_TVERTLIST", text, 0, end);
  for (int32_t i = 0; i < n; ++i) {
    float uv[2];
    if (!readRecord("*MESH_TVERT", i, text, end, p, uv, 2, extractNextFloatValue)) break;
    table[size_t(i)] = {uv[0], uv[1]};
  }

  const int32_t m = extractLongValue("*MESH_NUMTVFACES ", text, p, end);
  if (m != faceCount) KMiscTools::messageBox("Texture mapping count doesn't match polygon count", nullptr);
  int32_t t = findChunk("*MESH_TFACELIST", text, p, end);
  for (int32_t j = 0; j < m; ++j) {
    int32_t abc[3];
    if (!readRecord("*MESH_TFACE", j, text, end, t, abc, 3, extractNextLongValue)) break;
    if (j >= faceCount) continue;
    // A corner naming no texture vertex keeps the coordinate (0, 0).
    for (int k = 0; k < 3; ++k) {
      if (abc[k] < 0 || abc[k] >= n) continue;
      const UV& uv = table[size_t(abc[k])];
      faces[size_t(j)].corner[k].u = uv.u;
      faces[size_t(j)].corner[k].v = 1 - uv.v;
    }
  }
}

// ---- the line format ----

namespace {
// A cursor over the line format's lines, which end in a carriage return and an optional line
// feed.
struct Lines {
  const char* text;
  int32_t end;
  int32_t pos;

  // The current line into buf (false when there is none or it is too long); moves to the next.
  bool next(char* buf) {
    if (pos >= end) return false;
    int32_t cr = pos;
    while (cr < end && text[cr] != '\r') ++cr;
    if (cr - pos > kTokenLimit) return false;
    std::memcpy(buf, text + pos, size_t(cr - pos));
    buf[cr - pos] = '\0';
    pos = cr < end ? cr + 1 : end;
    if (pos < end && text[pos] == '\n') ++pos;
    return true;
  }
  bool readInt(int32_t& v) {
    char buf[kTokenLimit + 1];
    return next(buf) && std::sscanf(buf, "%d", &v) == 1;
  }
};
}  // namespace

// The line format names no texture: loadTexture has nothing to load.
bool K3D::loadMk(const char* path, float scaleFactor, bool) {
  std::vector<char> file;
  if (!openText(path, file)) return false;
  const char* text = file.data();
  const int32_t end = int32_t(file.size() - 1);
  const int32_t minLine = 14;  // the shortest vertex line, "0 0 0 0 0 0 0" and its line end

  const int32_t vertexTotal = extractLongValue(kMkHeader, text, 0, end);
  if (!counted(vertexTotal, kNoVertices)) return false;
  if (vertexTotal > end / minLine) return refuse(path);
  // The vertex lines follow the line that holds the count, which follows the header.
  const int32_t header = findChunk(kMkHeader, text, 0, end);
  const std::string digits = decimal(vertexTotal);
  const int32_t count = findChunk(digits.c_str(), text, header, end);
  if (count < 0) return refuse(path);
  Lines lines{text, end, count};
  char line[kTokenLimit + 1];
  if (!lines.next(line)) return refuse(path);

  allocate(vertexTotal, 0);
  for (sMeshVertex& v : vertices) {
    int flags = 0, bone = 0;
    float x = 0, y = 0, z = 0, u = 0, tv = 0;
    if (!lines.next(line) || std::sscanf(line, "%d %f %f %f %f %f %d", &flags, &x, &y, &z, &u, &tv, &bone) < 4)
      return refuse(path);
    v.x = x * scaleFactor;
    v.y = y * scaleFactor;
    v.z = z * scaleFactor;
  }
  centerObject();

  int32_t normals = 0;
  if (!lines.readInt(normals) || normals < 0 || normals > end / 6) return refuse(path);
  for (int32_t i = 0; i < normals; ++i)
    if (!lines.next(line)) return refuse(path);

  // Without triangles the vertices read so far stay; the model has no faces.
  int32_t triangles = 0;
  if (!counted(lines.readInt(triangles) ? triangles : 0, kNoFaces)) return false;
  if (triangles > end / minLine) return refuse(path);
  faces.assign(size_t(triangles), sMeshFace{});
  faceCount = triangles;
  for (sMeshFace& f : faces) {
    int n[8] = {};
    if (!lines.next(line) ||
        std::sscanf(line, "%d %d  %d  %d  %d  %d  %d  %d", &n[0], &n[1], &n[2], &n[3], &n[4], &n[5], &n[6], &n[7]) < 4)
      return refuse(path);
    f.a = uint32_t(n[1]);
    f.b = uint32_t(n[2]);
    f.c = uint32_t(n[3]);
  }
  if (!checkFaceIndices(path)) return false;
  computeFaceNormals();
  makeGouraud();
  return true;
}
