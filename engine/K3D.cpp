/*
 * Holds a triangle mesh as a vertex array and a face array, and reads and writes it in a
 * little-endian binary format. Loading keeps a fixed order: free the old model, size the arrays,
 * fill them, check that the faces name existing vertices, and only then use the indices. Normals
 * build on one another, faces first, then vertices as means of those. Drawing picks face or vertex
 * normals by the shade mode, and a flag records whether the texture is deleted with the model.
 */
#include "engine/K3D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/KGraphic.h"
#include "engine/KMiscTools.h"
#include "engine/KNUV.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace {
// OpenGL's blend factors, without pulling the GL headers into the model code.
const uint32_t kSrcAlpha = 0x0302, kOneMinusSrcAlpha = 0x0303, kDstAlpha = 0x0304;

const char kSignature[4] = {' ', 'd', '3', 'k'};
// The header is 4 signature bytes, 260 name bytes from offset 4, the vertex count at 264 and the
// face count at 268, which makes 272.
const size_t kHeaderSize = 272, kNameSize = 260;

uint32_t getU32(const unsigned char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return KMiscTools::flipUnsignedLong(v);
}
void putU32(unsigned char* p, uint32_t v) {
  v = KMiscTools::flipUnsignedLong(v);
  std::memcpy(p, &v, 4);
}

// Every float of a record through the flip function (the file is little-endian).
template <class Record>
void flipFloats(Record& r, size_t firstFloat) {
  // firstFloat is a byte offset: a face passes 12 to step over its three indices, leaving (96 -
  // 12) / 4 = 21 floats to flip.
  float* f = reinterpret_cast<float*>(reinterpret_cast<unsigned char*>(&r) + firstFloat);
  for (size_t i = 0; i < (sizeof(Record) - firstFloat) / sizeof(float); ++i) f[i] = KMiscTools::flipFloat(f[i]);
}
void flipFace(sMeshFace& f) {
  f.a = KMiscTools::flipUnsignedLong(f.a);
  f.b = KMiscTools::flipUnsignedLong(f.b);
  f.c = KMiscTools::flipUnsignedLong(f.c);
  flipFloats(f, 12);
}
}  // namespace

// ---- vectors ----

float Norme(const vect_t& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

float PdtScalaire(const vect_t& a, const vect_t& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

void PdVectoriel(vect_t& out, const vect_t& a, const vect_t& b) {
  out = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

void Normalize(vect_t& v) {
  const float n = Norme(v);
  if (n == 0) return;
  const float k = 1 / n;
  v = {v.x * k, v.y * k, v.z * k};
}

// Corner order decides the side the normal points to: A (0,0,0), B (1,0,0), C (0,1,0) gives
// (0,0,1), and swapping B and C gives (0,0,-1). Coinciding corners give a zero normal.
void m_GetFaceNormal_vect(const vect_t& A, const vect_t& B, const vect_t& C, sMeshFace& face) {
  const vect_t ab{B.x - A.x, B.y - A.y, B.z - A.z};
  const vect_t ac{C.x - A.x, C.y - A.y, C.z - A.z};
  vect_t n;
  PdVectoriel(n, ab, ac);
  Normalize(n);
  face.nx = n.x;
  face.ny = n.y;
  face.nz = n.z;
}

// ---- the model ----

float K3D::_screenWidth = 640;
float K3D::_screenHeight = 480;
bool K3D::_useScreenRes = false;

K3D::K3D()
    : texture(nullptr),
      ownsTexture(false),
      blending(false),
      blendAlpha(1),
      scaleX(1),
      scaleY(1),
      scaleZ(1),
      textureName{},
      shadeMode(K_SHADE_FLAT),
      blendSource(kSrcAlpha),
      blendDestination(kOneMinusSrcAlpha),
      vertexCount(0),
      faceCount(0) {}

K3D::~K3D() { freeModel(); }

void K3D::freeModel() {
  vertices.clear();
  vertices.shrink_to_fit();
  faces.clear();
  faces.shrink_to_fit();
  vertexCount = faceCount = 0;
  // A picture given with setTexture stays the caller's and stays in use.
  if (ownsTexture) {
    delete texture;
    texture = nullptr;
  }
}

void K3D::setTexture(KGraphic* picture) {
  // Passing the picture the model already owns deletes nothing and hands its ownership to the
  // caller.
  if (ownsTexture && texture != picture) delete texture;
  texture = picture;
  ownsTexture = false;
}

void K3D::scale(float x, float y, float z) {
  scaleX = x;
  scaleY = y;
  scaleZ = z;
}

void K3D::enableBlending(bool on, float alpha) {
  blending = on;
  blendAlpha = alpha;
}

void K3D::setShadeMode(EShadeMode mode) { shadeMode = mode; }

void K3D::setAlphaMode(bool normal) {
  blendSource = kSrcAlpha;
  // With alpha 0.25 the normal mode mixes 0.25 of the mesh with 0.75 of what is behind it; the
  // other mode weights what is behind by its own stored alpha.
  blendDestination = normal ? kOneMinusSrcAlpha : kDstAlpha;
}

void K3D::display(float x, float y, float z, float angleX, float angleY, float angleZ) {
  if (shadeMode == K_SHADE_FLAT) displayFlat(x, y, z, angleX, angleY, angleZ);
  else if (shadeMode == K_SHADE_GOURAUD) displayGouraud(x, y, z, angleX, angleY, angleZ);
}

void K3D::displayFlat(float x, float y, float z, float angleX, float angleY, float angleZ) {
  draw(false, x, y, z, angleX, angleY, angleZ);
}

void K3D::displayGouraud(float x, float y, float z, float angleX, float angleY, float angleZ) {
  draw(true, x, y, z, angleX, angleY, angleZ);
}

bool K3D::isTouching(int32_t vertex, int32_t face) const {
  if (face < 0 || face >= faceCount) return false;
  const sMeshFace& f = faces[size_t(face)];
  const uint32_t v = uint32_t(vertex);
  return vertex >= 0 && (f.a == v || f.b == v || f.c == v);
}

vect_t K3D::position(uint32_t vertex) const {
  const sMeshVertex& v = vertices[vertex];
  return {v.x, v.y, v.z};
}

void K3D::allocate(int32_t vertexTotal, int32_t faceTotal) {
  vertices.assign(size_t(std::max(vertexTotal, 0)), sMeshVertex{});
  faces.assign(size_t(std::max(faceTotal, 0)), sMeshFace{});
  vertexCount = vertexTotal;
  faceCount = faceTotal;
}

bool K3D::checkFaceIndices(const char* path) {
  const uint32_t n = uint32_t(vertexCount);
  for (const sMeshFace& f : faces) {
    // The unsigned test also catches negative indices from the text loaders: -1 arrives as
    // 4294967295, which is never below n. Later code indexes the vertices without another check.
    if (f.a >= n || f.b >= n || f.c >= n) return refuse(path);
  }
  return true;
}

bool K3D::refuse(const char* path) {
  KMiscTools::messageBox("Model file damaged", path);
  freeModel();
  return false;
}

// Needs checked face indices, since position does no bounds test, and must run before makeGouraud,
// which averages these normals.
void K3D::computeFaceNormals() {
  for (sMeshFace& f : faces) m_GetFaceNormal_vect(position(f.a), position(f.b), position(f.c), f);
}

void K3D::centerObject() {
  if (vertexCount < 1) return;
  // Starting at 0 instead of at the first vertex is what keeps the origin in the box: x values
  // from 2 to 6 give lo 0, hi 6 and a middle of 3, so they become -1 to 3.
  vect_t lo{0, 0, 0}, hi{0, 0, 0};
  for (const sMeshVertex& v : vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  const vect_t mid{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f};
  for (sMeshVertex& v : vertices) {
    v.x -= mid.x;
    v.y -= mid.y;
    v.z -= mid.z;
  }
}

// Every vertex is tested against every face, so 1,000 vertices and 2,000 faces take 2,000,000
// tests.
void K3D::makeGouraud() {
  if (faceCount < 2) return;
  const sMeshFace& last = faces.back();
  for (int32_t i = 0; i < vertexCount; ++i) {
    vect_t sum{0, 0, 0};
    int count = 0;
    for (int32_t j = 0; j < faceCount; ++j) {
      if (!isTouching(i, j)) continue;
      const sMeshFace& f = faces[size_t(j)];
      sum = {sum.x + f.nx, sum.y + f.ny, sum.z + f.nz};
      ++count;
    }
    sMeshVertex& v = vertices[size_t(i)];
    // A vertex that no face uses borrows the last face's normal, which avoids a division by zero.
    if (count == 0) {
      v.nx = last.nx;
      v.ny = last.ny;
      v.nz = last.nz;
    } else {
      v.nx = sum.x / float(count);
      v.ny = sum.y / float(count);
      v.nz = sum.z / float(count);
    }
  }
}

void K3D::loadTextureBeside(const char* modelPath, const char* name) {
  // The directory of the model, then the name from its own last separator on; a model path
  // without a directory takes the name as it stands.
  const std::string model = modelPath;
  const std::string file = name;
  // A slash of either kind or a drive colon ends the directory part. Model data\car.k3d with name
  // C:\art\skin.bmp gives data\skin.bmp, so the directory stored with the name is dropped.
  const size_t modelCut = model.find_last_of("\\:/");
  const size_t nameCut = file.find_last_of("\\:/");
  std::string path;
  if (modelCut == std::string::npos) path = nameCut == std::string::npos ? file : file.substr(nameCut + 1);
  else path = model.substr(0, modelCut) + (nameCut == std::string::npos ? "\\" + file : file.substr(nameCut));
  std::vector<char> cleaned(path.begin(), path.end());
  cleaned.push_back('\0');
  KMiscTools::cleanPath(cleaned.data());

  // The caller's picture, if any, is left to the caller; the model owns only what it made.
  texture = KNUV::createKGraphic();
  // Overwriting the pointer loses no owned picture, because the loaders call freeModel before they
  // get here. A picture that fails to load stays attached after the alert, and the loader still
  // succeeds.
  ownsTexture = texture != nullptr;
  if (texture && !texture->loadPicture(cleaned.data(), true, true))
    KMiscTools::messageBox("Could not load texture", nullptr);
}

// ---- the own format ----

bool K3D::saveK3D(const char* path) const {
  if (faceCount < 1 || !path) return false;
  std::vector<unsigned char> bytes(kHeaderSize, 0);
  std::memcpy(bytes.data(), kSignature, 4);
  std::memcpy(bytes.data() + 4, textureName, strnlen(textureName, kNameSize - 1));
  putU32(&bytes[264], uint32_t(vertexCount));
  putU32(&bytes[268], uint32_t(faceCount));
  // Both loops take copies, so flipping the bytes leaves the model in memory unchanged.
  for (sMeshVertex v : vertices) {
    flipFloats(v, 0);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&v);
    bytes.insert(bytes.end(), p, p + sizeof v);
  }
  for (sMeshFace f : faces) {
    flipFace(f);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&f);
    bytes.insert(bytes.end(), p, p + sizeof f);
  }
  return plat::writeFileAtomic(path, bytes.data(), bytes.size());
}

bool K3D::loadK3D(const char* path, bool loadTexture) {
  freeModel();
  std::vector<unsigned char> bytes;
  if (!path || !plat::readWholeFile(plat::resolvePath(path), bytes) || bytes.size() < kHeaderSize) return false;
  const uint32_t vertexTotal = getU32(&bytes[264]);
  const uint32_t faceTotal = getU32(&bytes[268]);
  std::memcpy(textureName, &bytes[4], kNameSize);
  textureName[kNameSize - 1] = '\0';
  if (vertexTotal < 1 || faceTotal < 1 || vertexTotal > INT32_MAX || faceTotal > INT32_MAX) return false;
  // Both tables must be there whole: a short file is refused, not read past its end.
  const uint64_t needed =
      kHeaderSize + uint64_t(vertexTotal) * sizeof(sMeshVertex) + uint64_t(faceTotal) * sizeof(sMeshFace);
  // Three vertices and one face need 272 + 72 + 96 = 440 bytes; extra bytes at the end are
  // ignored. The sum is 64-bit because large counts would overflow 32 bits.
  if (needed > bytes.size()) return false;

  allocate(int32_t(vertexTotal), int32_t(faceTotal));
  const unsigned char* p = bytes.data() + kHeaderSize;
  // Raw copies work because the structs are laid out like the file's records, so changing a struct
  // changes the format.
  std::memcpy(vertices.data(), p, vertices.size() * sizeof(sMeshVertex));
  std::memcpy(faces.data(), p + vertices.size() * sizeof(sMeshVertex), faces.size() * sizeof(sMeshFace));
  for (sMeshVertex& v : vertices) flipFloats(v, 0);
  for (sMeshFace& f : faces) flipFace(f);
  // This must follow the flips, which give the indices their real values.
  if (!checkFaceIndices(path)) return false;
  if (loadTexture) loadTextureBeside(path, textureName);
  return true;
}
