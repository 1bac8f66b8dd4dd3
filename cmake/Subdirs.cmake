# qolt_add_present_subdirs(): adds every direct subfolder that has a CMakeLists.txt, in name order,
# so a new subsystem folder joins the build without editing its parent.
macro(qolt_add_present_subdirs)
  file(GLOB _qolt_children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _qolt_children)
  foreach(_qolt_child IN LISTS _qolt_children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_qolt_child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_qolt_child}/CMakeLists.txt)
      add_subdirectory(${_qolt_child})
    endif()
  endforeach()
endmacro()
