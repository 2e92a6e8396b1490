#pragma once
#include <string>

class KGraphic;

// One rectangle of one picture with the settings it is drawn with. A buffer owns its picture
// unless it shares the picture of another (m_isref); copies always share, never own.
class CBlitbuf {
 public:
  CBlitbuf();
  CBlitbuf(const CBlitbuf& other);
  CBlitbuf& operator=(const CBlitbuf& other);
  ~CBlitbuf();

  // Loads a picture file (game-relative path) with the magenta colour key and makes the source
  // rectangle the whole picture. A missing file gives an empty picture and still succeeds.
  bool Load(const std::string& file);
  // Frees the picture when owned and forgets it.
  void Clear();
  // target gets its own copy of the picture (loaded again from the file) and these settings.
  void Clone(CBlitbuf& target) const;
  // target shares this picture and takes these settings.
  void CloneRef(CBlitbuf& target) const;
  // target takes these settings and keeps its picture.
  void CopyVars(CBlitbuf& target) const;
  void CutOffSubBlitbuf(int x, int y, int w, int h);
  void SetBlitColor(float r, float g, float b, float a);
  // The top-left that centres the rectangle in a w x h area.
  void GetCenteredCoords(int& x, int& y, int w, int h) const;
  void GetScaledCoords(float x, float y, float& cx, float& cy, float& zw, float& zh) const;

  void Draw(int x, int y);
  // Draws a zoomed picture with its top-left exactly at (x, y).
  void DrawExactCoordinates(int x, int y);
  void DrawCentered(int x, int y, int w, int h);
  void DrawCenteredX(int y, int x, int w);
  // Draws the rectangle (sx, sy, w, h) at (dx, dy) with the angle, zoom and blend only.
  void Draw(int dx, int dy, int sx, int sy, int w, int h);

  int m_alphamode;
  KGraphic* m_graphic;
  std::string m_filename;
  int m_srcx;
  int m_srcy;
  int m_height;
  int m_width;
  bool m_flipx;
  bool m_flipy;
  bool m_isref;
  float m_zoom;
  float m_angle;
  float m_centerx;
  float m_centery;
  float m_blend;
  bool m_useblitcolor;
  float m_blitcolor[4];
  bool m_scalefromcenter;

 private:
  void ReleasePicture();
  // The top-left correction that keeps a zoomed rectangle's corner at (x, y).
  void CornerCoords(int x, int y, int& dx, int& dy) const;
  void Blit(int dx, int dy);
};
