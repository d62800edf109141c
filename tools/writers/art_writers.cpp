/*
 * Turns the art structures into the big-endian byte layouts of their chunk data. Each function
 * runs one Out buffer through the fields in layout order and takes its bytes at the end. Signed
 * fields are cast to unsigned of the same width, so their two's complement bits are written.
 * Models are built in two steps: ModelSubChunks encodes each sub-chunk under its tag, then
 * ModelChunkData frames the sub-chunks one after the other.
 */
#include "tools/writers/art_writers.h"

#include "framework/bytes.h"

namespace hm {

namespace {

// Appends big-endian numbers and bytes.
class Out {
 public:
  Out& U8(uint8_t v) {
    bytes_.push_back(v);
    return *this;
  }
  // Grows the buffer first, then stores into the new last two bytes; the address is taken after
  // the resize, so it cannot point into freed storage.
  Out& U16(uint16_t v) {
    bytes_.resize(bytes_.size() + 2);
    StoreBe16(&bytes_[bytes_.size() - 2], v);
    return *this;
  }
  Out& U32(uint32_t v) {
    bytes_.resize(bytes_.size() + 4);
    StoreBe32(&bytes_[bytes_.size() - 4], v);
    return *this;
  }
  template <typename Range>
  Out& Raw(const Range& range) {
    bytes_.insert(bytes_.end(), std::begin(range), std::end(range));
    return *this;
  }
  // Moves the bytes out, so take them once, after the last append.
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace

std::vector<uint8_t> BitmapChunkData(const BitmapArt& bitmap) {
  Out out;
  out.U16(bitmap.width).U16(bitmap.height).U16(uint16_t(bitmap.hot_x)).U16(uint16_t(bitmap.hot_y));
  // Flags and a zero byte close a 10-byte header; the pixels follow with no check against width ×
  // height.
  out.U8(bitmap.flags).U8(0).Raw(bitmap.pixels);
  return out.Take();
}

std::vector<uint8_t> PictureSetChunkData(const PictureSetArt& set) {
  Out out;
  // A 6-byte header, then 8 bytes for each entry in the vector, whatever rows × per_row says.
  out.U16(set.rows).U16(set.per_row).U16(set.flags);
  for (const PictureSetEntryArt& e : set.entries) {
    out.U16(e.image).U16(uint16_t(e.x)).U16(uint16_t(e.y)).U16(e.extra);
  }
  return out.Take();
}

std::vector<uint8_t> SpriteSetChunkData(const SpriteSetArt& set) {
  Out out;
  // per_row comes before rows here; with the three 32-bit words the header is 18 bytes, then each
  // entry takes 12.
  out.U16(set.per_row).U16(set.rows).U16(set.flags);
  out.U32(uint32_t(set.world_width)).U32(uint32_t(set.world_height)).U32(uint32_t(set.scale));
  for (const SpriteEntryArt& e : set.entries) {
    out.U16(e.image).U16(e.flags).U16(uint16_t(e.anchor_x)).U16(uint16_t(e.anchor_y));
    out.U16(e.word4).U16(e.word5);
  }
  return out.Take();
}

std::vector<uint8_t> PaletteChunkData(const Palette& palette) {
  Out out;
  // Three bytes per entry, so a palette of 256 entries gives 768 bytes.
  for (int i = 0; i < palette.Count(); ++i) {
    const PaletteEntry& e = palette.Entries()[i];
    out.U8(e.red).U8(e.green).U8(e.blue);
  }
  return out.Take();
}

std::vector<uint8_t> TileGridChunkData(const TileGrid& grid) {
  Out out;
  // stored goes in raw between the height and value words, so its length sets where the cells
  // start.
  out.U16(grid.width).U16(grid.height).Raw(grid.stored).U16(grid.value);
  for (uint16_t cell : grid.cells) out.U16(cell);
  return out.Take();
}

std::vector<uint8_t> CcatChunkData(const CcatRecord& record) {
  Out out;
  for (uint16_t v : record.values) out.U16(v);
  out.Raw(record.rest);
  return out.Take();
}

std::vector<uint8_t> FontChunkData(const BitmapFont& font) {
  Out out;
  // An 8-byte header with zero words around strip width and glyph height, then the offsets and
  // widths at two bytes each.
  out.U16(0).U16(font.strip_width).U16(font.glyph_height).U16(0);
  for (uint16_t offset : font.offsets) out.U16(offset);
  for (uint16_t width : font.widths) out.U16(width);
  out.Raw(font.strip);
  return out.Take();
}

std::vector<ModelSubChunkArt> ModelSubChunks(const ModelArt& model) {
  std::vector<ModelSubChunkArt> subs;
  Out points;
  // 12 bytes per point and no count, so the sub-chunk's length gives the number of points.
  for (const auto& p : model.points)
    points.U32(uint32_t(p[0])).U32(uint32_t(p[1])).U32(uint32_t(p[2]));
  subs.push_back({ChunkTag("PNTS"), points.Take()});

  Out polygons;
  // Each polygon gives its surface, its point count and its indexes, so a triangle takes 10 bytes.
  polygons.U16(uint16_t(model.polygons.size()));
  for (const ModelPolygonArt& p : model.polygons) {
    polygons.U16(p.surface).U16(uint16_t(p.points.size()));
    for (uint16_t i : p.points) polygons.U16(i);
  }
  subs.push_back({ChunkTag("POLS"), polygons.Take()});

  if (!model.pairs.empty()) {
    // Two polygons with 3 and 4 pairs give total 7 and list count 2, then 2 polygon numbers, then
    // 7 pairs of 8 bytes.
    uint32_t total = 0;
    for (const ModelPairsArt& p : model.pairs) total += uint32_t(p.pairs.size());
    Out uv;
    uv.U32(total).U32(uint32_t(model.pairs.size()));
    for (const ModelPairsArt& p : model.pairs) uv.U32(p.polygon);
    for (const ModelPairsArt& p : model.pairs) {
      for (const auto& pair : p.pairs) uv.U32(uint32_t(pair[0])).U32(uint32_t(pair[1]));
    }
    subs.push_back({ChunkTag("UV  "), uv.Take()});
  }

  if (!model.surfaces.empty()) {
    Out surfaces;
    for (const ModelSurfaceArt& s : model.surfaces) {
      surfaces.U16(s.kind).U16(s.image).U8(s.red).U8(s.green).U8(s.blue).U8(s.fourth);
    }
    subs.push_back({ChunkTag("SURF"), surfaces.Take()});
  }
  return subs;
}

// The length written leaves out the pad byte, so 5 bytes of data take 4 + 4 + 5 + 1 = 14 bytes.
std::vector<uint8_t> ModelChunkData(std::span<const ModelSubChunkArt> sub_chunks) {
  Out out;
  for (const ModelSubChunkArt& s : sub_chunks) {
    out.U32(s.tag).U32(uint32_t(s.data.size())).Raw(s.data);
    if (s.data.size() & 1) out.U8(0);
  }
  return out.Take();
}

std::vector<uint8_t> ModelChunkData(const ModelArt& model) {
  return ModelChunkData(ModelSubChunks(model));
}

}  // namespace hm
