# Deals the game scene twice and compares the pictures of the two tables.
# -DCOMMAND="a;b;c" (the run, without its --screenshot) -DDIR=folder -DEXPECT=same|different
foreach(run a b)
  # The help has been seen, so the table shows.
  file(REMOVE_RECURSE ${DIR}/${run})
  file(WRITE ${DIR}/${run}/data/store.json
       "{\"version\": 1, \"ints\": {\"FTUE_seen\": 1}, \"floats\": {}, \"texts\": {}}")
  execute_process(COMMAND ${COMMAND} --screenshot ${DIR}/${run}.png --data-dir ${DIR}/${run}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "run ${run}: exit code ${code}\n${out}${err}")
  endif()
endforeach()
file(SHA256 ${DIR}/a.png first)
file(SHA256 ${DIR}/b.png second)
if(EXPECT STREQUAL "same" AND NOT first STREQUAL second)
  message(FATAL_ERROR "two runs with one seed dealt differently")
elseif(EXPECT STREQUAL "different" AND first STREQUAL second)
  message(FATAL_ERROR "two runs without a seed dealt the same game")
endif()
