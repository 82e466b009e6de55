# The house style of the CMake files, applied by tools/format with Debian 12's cmake-format.
with section("format"):
  line_width = 120
  tab_size = 2
  # Long lists of sources and options fill their lines before they go one a line.
  max_subgroups_hwrap = 4
  max_pargs_hwrap = 12
  max_rows_cmdline = 4
  min_prefix_chars = 8
  max_prefix_chars = 40

with section("markup"):
  # Comments are prose as written: never reflowed.
  enable_markup = False
