# Runs one key script through the scripted driver and compares its output, its
# exit status and any card files it wrote with the golden files beside the script.
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
execute_process(COMMAND ${DRIVER} ${SCRIPT}
                WORKING_DIRECTORY ${WORKDIR}
                OUTPUT_FILE ${WORKDIR}/stdout.txt
                RESULT_VARIABLE status)
set(expected_status 0)
if(EXISTS ${dir}/${name}.exit)
  file(STRINGS ${dir}/${name}.exit expected_status LIMIT_COUNT 1)
endif()
if(NOT status STREQUAL expected_status)
  message(FATAL_ERROR "exit status ${status}, expected ${expected_status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORKDIR}/stdout.txt ${dir}/${name}.out
                RESULT_VARIABLE differ)
if(differ)
  execute_process(COMMAND diff -u ${dir}/${name}.out ${WORKDIR}/stdout.txt)
  message(FATAL_ERROR "output differs from ${name}.out")
endif()
# Exactly the golden card files are written and nothing else is left, hidden
# files such as a card file's temporary one included.
set(expected_files "")
if(IS_DIRECTORY ${dir}/${name}.files)
  file(GLOB expected_files RELATIVE ${dir}/${name}.files ${dir}/${name}.files/*)
endif()
file(GLOB written_files RELATIVE ${WORKDIR} LIST_DIRECTORIES true ${WORKDIR}/*)
list(REMOVE_ITEM written_files stdout.txt)
list(SORT expected_files)
list(SORT written_files)
if(NOT written_files STREQUAL expected_files)
  set(missing ${expected_files})
  set(extra ${written_files})
  if(written_files)
    list(REMOVE_ITEM missing ${written_files})
  endif()
  if(expected_files)
    list(REMOVE_ITEM extra ${expected_files})
  endif()
  message(FATAL_ERROR "card files written: [${written_files}], expected: [${expected_files}]\n"
                      "  not written: [${missing}]\n  written without a golden file: [${extra}]")
endif()
# A differing card file is shown in UTF-8: where it first differs, then a line diff.
foreach(f ${expected_files})
  set(golden "${dir}/${name}.files/${f}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORKDIR}/${f}" "${golden}"
                  RESULT_VARIABLE fdiffer)
  if(fdiffer)
    if(CARD_DIFF)
      set(shown "${WORKDIR}/utf8")
      file(MAKE_DIRECTORY "${shown}")
      execute_process(COMMAND ${CARD_DIFF} "${golden}" "${WORKDIR}/${f}" "${shown}/${f}.golden" "${shown}/${f}.written")
      execute_process(COMMAND diff -u --label "golden ${f}" --label "written ${f}"
                              "${shown}/${f}.golden" "${shown}/${f}.written")
    endif()
    message(FATAL_ERROR "card file ${f} differs from the golden file")
  endif()
endforeach()
