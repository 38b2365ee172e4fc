# Sourced by the end-to-end scripts that write a chart file themselves
# (the layout is in docs/file-format.md):
#   le16 N, le32 N, zeros COUNT   little-endian numbers and zero bytes on stdout
#   chart_header DATASIZE SLOTS   a version 3 chart up to its slot 0: no output device, the usual
#                                 fonts and shape choices, the Special toggles at their start-up
#                                 values; the SLOTS - 1 object records and the text area follow
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $((($1 >> 16) & 65535)); }
zeros() { head -c "$1" /dev/zero; }
chart_header() {
  printf 'CHRT3\0'; le32 "$1"; le16 "$2"
  zeros $((81 + 31 + 81))                                   # no output device
  le16 12; le16 6; zeros $((6 + 8 + 32)); zeros 50          # the 1X and title fonts
  le16 6; le16 12                                           # 1X width and height
  for type in 10 70 40 100 130 160 160; do printf "\\x$(printf %02x $type)\\x10\\x01\\x00\\x00\\x14\\x00"; done
  le16 0; le16 0; le16 0; le16 0                            # page size, print scale, boundaries
  le16 1; le16 0; le16 0; le16 0; le16 1; le16 0; le16 1    # the Special toggles
  zeros 16
  zeros 28                                                  # slot 0
}
