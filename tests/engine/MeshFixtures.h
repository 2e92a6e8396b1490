#pragma once
// Small model files in the two text formats the meshes read, written by the tests themselves.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace meshfixture {

struct Mesh {
  std::vector<std::array<float, 3>> vertices;
  std::vector<std::array<int, 3>> faces;
  std::vector<std::array<float, 2>> uvs;    // texture vertices (u, v)
  std::vector<std::array<int, 3>> uvFaces;  // texture faces, one per face
  std::string bitmap;                       // "*BITMAP" name, none when empty
};

// A cube from (lo, lo, lo) to (lo + side, ...): 8 corners (corner i has x, y, z from its bits
// 0, 1, 2) and 12 triangles; 4 texture vertices, the first with v = 0.25.
inline Mesh cube(float lo, float side) {
  Mesh m;
  for (int i = 0; i < 8; ++i)
    m.vertices.push_back({lo + side * float(i & 1), lo + side * float((i >> 1) & 1), lo + side * float((i >> 2) & 1)});
  m.faces = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
             {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
  m.uvs = {{0.5f, 0.25f}, {1, 0}, {0, 1}, {1, 1}};
  for (size_t j = 0; j < m.faces.size(); ++j) m.uvFaces.push_back({0, 1, 2});
  return m;
}

inline std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", double(v));
  return buf;
}

// The keyword format, laid out as exporters write it (tabs, "A:" labels, trailing keywords).
inline std::string keywordText(const Mesh& m) {
  std::string t = "*3DSMAX_ASCIIEXPORT\t200\n*COMMENT \"cube 12 faces 8 vertices\"\n";
  if (!m.bitmap.empty())
    t += "*MATERIAL_LIST {\n\t*MATERIAL 0 {\n\t\t*MAP_DIFFUSE {\n\t\t\t*BITMAP \"" + m.bitmap + "\"\n\t\t}\n\t}\n}\n";
  t += "*GEOMOBJECT {\n\t*MESH {\n";
  t += "\t\t*MESH_NUMVERTEX " + std::to_string(m.vertices.size()) + "\n";
  t += "\t\t*MESH_NUMFACES " + std::to_string(m.faces.size()) + "\n";
  t += "\t\t*MESH_VERTEX_LIST {\n";
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    t += "\t\t\t*MESH_VERTEX    " + std::to_string(i);
    for (float c : m.vertices[i]) t += "\t" + number(c);
    t += "\n";
  }
  t += "\t\t}\n\t\t*MESH_FACE_LIST {\n";
  for (size_t j = 0; j < m.faces.size(); ++j)
    t += "\t\t\t*MESH_FACE    " + std::to_string(j) + ":    A:    " + std::to_string(m.faces[j][0]) +
         " B:    " + std::to_string(m.faces[j][1]) + " C:    " + std::to_string(m.faces[j][2]) +
         " AB:    1 BC:    1 CA:    0\t *MESH_SMOOTHING 1 \t*MESH_MTLID 0\n";
  t += "\t\t}\n";
  if (!m.uvs.empty()) {
    t += "\t\t*MESH_NUMTVERTEX " + std::to_string(m.uvs.size()) + "\n\t\t*MESH_TVERTLIST {\n";
    for (size_t i = 0; i < m.uvs.size(); ++i)
      t += "\t\t\t*MESH_TVERT " + std::to_string(i) + "\t" + number(m.uvs[i][0]) + "\t" + number(m.uvs[i][1]) +
           "\t0.0000\n";
    t += "\t\t}\n\t\t*MESH_NUMTVFACES " + std::to_string(m.uvFaces.size()) + "\n\t\t*MESH_TFACELIST {\n";
    for (size_t j = 0; j < m.uvFaces.size(); ++j)
      t += "\t\t\t*MESH_TFACE " + std::to_string(j) + "\t" + std::to_string(m.uvFaces[j][0]) + "\t" +
           std::to_string(m.uvFaces[j][1]) + "\t" + std::to_string(m.uvFaces[j][2]) + "\n";
    t += "\t\t}\n";
  }
  t += "\t}\n}\n";
  return t;
}

// The line format with the given line end ("\r" or "\r\n"). The preamble holds the vertex
// count's digits before the mesh header.
inline std::string lineText(const Mesh& m, const std::string& eol) {
  const std::string count = std::to_string(m.vertices.size());
  std::string t = "// MilkShape 3D ASCII" + eol + eol + "Frames: " + count + count + eol + "Frame: " + count + eol +
                  eol + "Meshes: 1" + eol + "\"object\" 0 0" + eol + count + eol;
  for (const auto& v : m.vertices)
    t += "0 " + number(v[0]) + " " + number(v[1]) + " " + number(v[2]) + " 0.000000 0.000000 -1" + eol;
  t += std::to_string(m.vertices.size()) + eol;
  for (size_t i = 0; i < m.vertices.size(); ++i) t += "0.000000 0.000000 1.000000" + eol;
  t += std::to_string(m.faces.size()) + eol;
  for (const auto& f : m.faces)
    t += "0 " + std::to_string(f[0]) + " " + std::to_string(f[1]) + " " + std::to_string(f[2]) + " 0 0 0 1" + eol;
  t += eol + "Materials: 0" + eol;
  return t;
}

}  // namespace meshfixture
