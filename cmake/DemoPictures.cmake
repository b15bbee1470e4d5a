# SPDX-License-Identifier: GPL-3.0-or-later
# The thirty demo pictures that tools/demo-pictures draws at build time, one
# for each place the catalogue has a picture in (obr/<slot>/<species>.jpg):
# the picture manager compiles them in, the install puts the tree beside the
# quiz.
set(ZELANOR_DEMO_DIR ${PROJECT_BINARY_DIR}/demo CACHE INTERNAL "The demo pictures' working folder")
set(ZELANOR_DEMO_PICTURES)
foreach(place
        0/0 0/1 0/2 0/3 0/4 0/5 0/6 0/7 0/8 0/9 0/10 0/11
        2/0 2/1 2/2 2/3 2/5 2/7 2/8 2/9 2/10 2/12 2/13 2/14 2/15 2/16 2/17
        3/2 3/5 3/8)
    list(APPEND ZELANOR_DEMO_PICTURES ${ZELANOR_DEMO_DIR}/obr/${place}.jpg)
endforeach()
