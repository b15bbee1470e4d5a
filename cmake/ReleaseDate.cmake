# SPDX-License-Identifier: GPL-3.0-or-later
# zelanor_changelog_date(<YYYY-MM-DD> <var>) sets <var> to the date in the
# form a Debian changelog's trailer line takes, "Wed, 16 Dec 2026 00:00:00
# +0000", worked out here so that it does not depend on the build machine's
# clock or locale.
function(zelanor_changelog_date iso_date out_var)
    if(NOT iso_date MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
        message(FATAL_ERROR "Release date '${iso_date}' is not YYYY-MM-DD")
    endif()
    set(day_text ${CMAKE_MATCH_3})
    # A leading 1 keeps "08" and "09" from being read as octal numbers.
    math(EXPR year "${CMAKE_MATCH_1}")
    math(EXPR month "1${CMAKE_MATCH_2} - 100")
    math(EXPR day "1${CMAKE_MATCH_3} - 100")

    # Days since 1970-01-01 in the proleptic Gregorian calendar, counting
    # years from March so that the leap day comes last.
    if(month LESS_EQUAL 2)
        math(EXPR year "${year} - 1")
        math(EXPR month_from_march "${month} + 9")
    else()
        math(EXPR month_from_march "${month} - 3")
    endif()
    math(EXPR era "${year} / 400")
    math(EXPR year_of_era "${year} - ${era} * 400")
    math(EXPR day_of_year "(153 * ${month_from_march} + 2) / 5 + ${day} - 1")
    math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
    math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")

    # 1970-01-01 was a Thursday.
    math(EXPR weekday "(${days} + 4) % 7")
    set(weekdays Sun Mon Tue Wed Thu Fri Sat)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET weekdays ${weekday} weekday_name)
    math(EXPR month_index "1${CMAKE_MATCH_2} - 101")
    list(GET months ${month_index} month_name)
    set(${out_var} "${weekday_name}, ${day_text} ${month_name} ${CMAKE_MATCH_1} 00:00:00 +0000" PARENT_SCOPE)
endfunction()
