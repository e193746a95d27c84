# The layers of src/, from the bottom up, and the folders each one may use.
# The computation half knows no terminal: it never includes or links the
# interface half (kit, shell, screens, the Python module) nor ncurses. The
# interface half may use everything in the computation half; app holds the
# two mains.
#
# This table is what tests/layers checks the #include lines and the link
# libraries against; a folder's CMakeLists.txt links a subset of its list.
set(RADIX_COMPUTATION_FOLDERS base sphere precise chart aspects ephemeris events pair escp canvas wheel reports atlas jobs front)
set(RADIX_INTERFACE_FOLDERS kit shell screens python)

set(RADIX_USES_base "")
set(RADIX_USES_sphere base)
set(RADIX_USES_precise base sphere)
set(RADIX_USES_chart base sphere)
set(RADIX_USES_aspects base sphere chart)
set(RADIX_USES_ephemeris base sphere precise chart aspects)
set(RADIX_USES_events base sphere chart aspects ephemeris)
set(RADIX_USES_pair base sphere chart aspects ephemeris)
set(RADIX_USES_escp base canvas)
set(RADIX_USES_canvas base)
set(RADIX_USES_wheel base sphere chart aspects ephemeris canvas)
set(RADIX_USES_jobs base sphere chart aspects ephemeris events escp reports)
set(RADIX_USES_reports base sphere chart aspects ephemeris events escp)
set(RADIX_USES_atlas base sphere)
# The library of every front end: radix-tool's commands, options, rows and batch.
set(RADIX_USES_front base sphere chart aspects ephemeris events pair escp canvas wheel reports jobs atlas)

set(RADIX_USES_kit base)
# The Python module: the computation half, as radix-tool's front end.
set(RADIX_USES_python ${RADIX_COMPUTATION_FOLDERS})
set(RADIX_USES_shell ${RADIX_COMPUTATION_FOLDERS} kit)
set(RADIX_USES_screens ${RADIX_COMPUTATION_FOLDERS} kit shell)
set(RADIX_USES_app ${RADIX_COMPUTATION_FOLDERS} ${RADIX_INTERFACE_FOLDERS})

# Only the kit talks to the terminal library.
set(RADIX_TERMINAL_FOLDERS kit)
