#pragma once
#include <cstdint>
#include <vector>

class KGraphic;

struct vect_t {
  float x, y, z;
};

// One vertex as the model file stores it: position, then the vertex normal.
struct sMeshVertex {
  float x, y, z;
  float nx, ny, nz;
};

// The texture coordinate of one corner of a face; the four reserved floats are kept as zeros.
struct sMeshCorner {
  float u, v;
  float reserved[4];
};

// One triangle as the model file stores it: three vertex indices, the face normal and each
// corner's texture coordinate.
struct sMeshFace {
  uint32_t a, b, c;
  float nx, ny, nz;
  sMeshCorner corner[3];
};

static_assert(sizeof(sMeshVertex) == 24, "vertex records are 24 bytes in the model file");
static_assert(sizeof(sMeshFace) == 96, "face records are 96 bytes in the model file");

// Other values are kept and draw nothing.
enum EShadeMode : int32_t { K_SHADE_FLAT = 0, K_SHADE_GOURAUD = 1 };

float Norme(const vect_t& v);
float PdtScalaire(const vect_t& a, const vect_t& b);
// out = a x b.
void PdVectoriel(vect_t& out, const vect_t& a, const vect_t& b);
// Scales v to length 1; a zero vector stays zero.
void Normalize(vect_t& v);
// The face's normal, Normalize((B - A) x (C - A)), stored in the face.
void m_GetFaceNormal_vect(const vect_t& A, const vect_t& B, const vect_t& C, sMeshFace& face);

// One triangle mesh with an optional texture, drawn lit in a perspective view or in a view
// aligned with the window's pixels. It reads a keyword text format ("*MESH_" keywords), a line
// text format (a mesh header line, then counted vertex, normal and triangle lines) and a format
// of its own (signature " d3k"), which it also writes. Made by KNUV::createK3D.
class K3D {
 public:
  K3D();
  ~K3D();
  K3D(const K3D&) = delete;
  K3D& operator=(const K3D&) = delete;

  // The scene, shared by all meshes. initK3D records the size and sets up the perspective
  // view; beginScene starts a frame's meshes (lit; window pixels when useScreenRes); endScene
  // returns to the window's 2D drawing (no depth test, no lighting, its view and viewport).
  static void initK3D(int width, int height);
  static void beginScene(bool clearDepth, bool useScreenRes);
  static void endScene();

  // Each loader replaces the model; false (with no faces left) when the file is missing or bad.
  // A picture given with setTexture stays in use unless the loader makes a texture of its own.
  bool load(const char* path, float scale, bool loadTexture);
  bool loadMk(const char* path, float scale, bool loadTexture);
  bool loadK3D(const char* path, bool loadTexture);
  bool saveK3D(const char* path) const;
  void freeModel();
  // Uses the picture without owning it (an owned texture is deleted first).
  void setTexture(KGraphic* picture);

  void display(float x, float y, float z, float angleX, float angleY, float angleZ);
  void displayFlat(float x, float y, float z, float angleX, float angleY, float angleZ);
  void displayGouraud(float x, float y, float z, float angleX, float angleY, float angleZ);

  void scale(float x, float y, float z);
  void enableBlending(bool on, float alpha);
  void setShadeMode(EShadeMode mode);
  void setAlphaMode(bool normal);

  bool isTouching(int32_t vertex, int32_t face) const;
  // Moves the model so that the middle of its box (which always holds the origin) is at 0.
  void centerObject();
  // With two faces or more, every vertex normal becomes the mean of its faces' normals.
  void makeGouraud();

  // Text scanning over [0, end) of a loaded file (positions are byte offsets; -1 is none).
  static int32_t findChunk(const char* keyword, const char* text, int32_t start, int32_t end);
  static int32_t extractLongValue(const char* keyword, const char* text, int32_t start, int32_t end);
  static int32_t extractNextLongValue(const char* text, int32_t position, int32_t end, int32_t* out);
  static int32_t extractNextFloatValue(const char* text, int32_t position, int32_t end, float* out);
  static void extractString(const char* text, int32_t start, int32_t end, char* out, int32_t outSize);
  void extractTextureTable(const char* text, int32_t end);

  KGraphic* texture;
  bool ownsTexture;  // the texture was made by a loader and goes with the model
  bool blending;
  float blendAlpha;
  float scaleX, scaleY, scaleZ;
  char textureName[260];
  EShadeMode shadeMode;
  uint32_t blendSource, blendDestination;
  std::vector<sMeshVertex> vertices;
  std::vector<sMeshFace> faces;
  int32_t vertexCount, faceCount;

  static float _screenWidth, _screenHeight;
  static bool _useScreenRes;

 private:
  vect_t position(uint32_t vertex) const;
  // Starts a text loader: frees the model and reads the whole file, followed by a zero byte
  // that is not part of the text; alerts when the file cannot be read.
  bool openText(const char* path, std::vector<char>& text);
  // Sizes the vertex and face arrays (zeroed) and sets the counts.
  void allocate(int32_t vertexCount, int32_t faceCount);
  // True when every face names existing vertices; otherwise refuses the file.
  bool checkFaceIndices(const char* path);
  // Alerts that the file is damaged, frees the model and gives false.
  bool refuse(const char* path);
  void computeFaceNormals();
  // Loads the texture picture beside the model file into a picture the model makes and owns
  // (loaders with loadTexture only).
  void loadTextureBeside(const char* modelPath, const char* name);
  void draw(bool vertexNormals, float x, float y, float z, float angleX, float angleY, float angleZ);
};
