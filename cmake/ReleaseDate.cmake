# SPDX-License-Identifier: GPL-3.0-or-later
# zelanor_release_date(<seconds since 1970> <format> <var>) sets <var> to the
# release's time in string(TIMESTAMP)'s <format>, in UTC: the time that
# SOURCE_DATE_EPOCH gives where the environment sets it (as a distribution's
# reproducible build does), else the release's own. It does not depend on the
# build machine's clock or locale.
function(zelanor_release_date release_epoch format out_var)
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
        string(TIMESTAMP value "${format}" UTC)
    else()
        set(ENV{SOURCE_DATE_EPOCH} ${release_epoch})
        string(TIMESTAMP value "${format}" UTC)
        unset(ENV{SOURCE_DATE_EPOCH})
    endif()
    set(${out_var} "${value}" PARENT_SCOPE)
endfunction()
