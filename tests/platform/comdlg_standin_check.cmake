# Runs comdlg_probe under wine with the stand-in comdlg32.dll chosen and an answer piped to
# its standard input; checks the prompt and the outcome. PROBE: the program; WORK_DIR:
# scratch space for the answer files. WINEPREFIX and WINEDEBUG come from the environment.
file(MAKE_DIRECTORY ${WORK_DIR})

# check_case(name mode answer expected...): every expected text is in what the probe printed.
function(check_case name mode answer)
  set(input ${WORK_DIR}/${name}.txt)
  file(WRITE ${input} "${answer}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env WINEDLLOVERRIDES=comdlg32=n wine ${PROBE} ${mode}
    INPUT_FILE ${input}
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${name}: the probe failed (${code}):\n${output}\n${errors}")
  endif()
  foreach(expected IN LISTS ARGN)
    string(FIND "${output}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${name}: expected [${expected}], got:\n${output}\n${errors}")
    endif()
  endforeach()
  message(STATUS "${name}: ok")
endfunction()

set(open_prompt "Open [SketchUp SKP Files (*.skp)]: ")
check_case(answer open "C:\\Models\\house.skp\r\n" "${open_prompt}"
           "result=IDOK path=[C:\\Models\\house.skp] name=[house.skp]")
check_case(empty_line open "\n" "${open_prompt}" "result=IDCANCEL path=[]")
check_case(end_of_input open "" "${open_prompt}" "result=IDCANCEL path=[]")
check_case(save save "Z:\\tmp\\out.skp\n" "Save [SketchUp SKP Files (*.skp)]: "
           "result=IDOK path=[Z:\\tmp\\out.skp] name=[out.skp]")
# A path of 1100 characters does not fit the class library's buffer of 1024 (1023 and the
# NUL): it is refused with the limit and the dialog asks again, so the next line is the answer
# and the end of input a Cancel.
string(REPEAT "x" 1090 long_name)
set(long_path "C:\\Models\\${long_name}")
set(refusal "The name is too long: it has 1100 characters, and at most 1023 fit.")
check_case(too_long open "${long_path}\nC:\\Models\\house.skp\n" "${refusal}"
           "${open_prompt}C:\\Models\\house.skp"
           "result=IDOK path=[C:\\Models\\house.skp] name=[house.skp]")
check_case(too_long_then_end open "${long_path}\n" "${refusal}" "result=IDCANCEL path=[]")
